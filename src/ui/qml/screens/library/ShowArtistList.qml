import QtQuick
import QtQuick.Layouts
import Lumetra

// "Play all" above the list of artists.
ColumnLayout {
    spacing: 0

    PlayAllButton {}
    ArtistList {
        Layout.fillWidth: true
        Layout.fillHeight: true
    }
}
