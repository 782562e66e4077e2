import QtQuick
import QtQuick.Layouts
import Lumetra

// "Play all" above the artist cards.
ColumnLayout {
    spacing: 0

    PlayAllButton {}
    ArtistGrid {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: 5
        Layout.rightMargin: 5
    }
}
