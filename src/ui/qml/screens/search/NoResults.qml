import QtQuick
import QtQuick.Controls.Material

// What the search page shows when nothing matched.
Item {
    Label {
        anchors.centerIn: parent
        text: qsTr("No results")
        font.pixelSize: 16
        opacity: 0.7
    }
}
