import QtQuick
import QtQuick.Layouts
import Lumetra

// "Play all" above the list of albums.
ColumnLayout {
    spacing: 0

    PlayAllButton {}
    AlbumList {
        Layout.fillWidth: true
        Layout.fillHeight: true
    }
}
