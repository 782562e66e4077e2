import QtQuick
import QtQuick.Layouts
import Lumetra

// "Play all" above the album cards.
ColumnLayout {
    spacing: 0

    PlayAllButton {}
    AlbumGrid {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: 5
        Layout.rightMargin: 5
    }
}
