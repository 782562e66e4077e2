import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// "Artists" or "Songs" above the found rows, with a divider under it.
ColumnLayout {
    property alias text: title.text

    spacing: 4

    Label {
        id: title
        Layout.topMargin: 12
        Layout.leftMargin: 16
        font.pixelSize: 16
        color: AppTheme.active.primary
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: AppTheme.active.divider
    }
}
