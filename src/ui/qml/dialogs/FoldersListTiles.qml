import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// The library folders, each with a button that removes it at once.
Item {
    id: tiles
    objectName: "foldersList"
    implicitHeight: 200

    // Heard with a remove button while it is disabled.
    property string unavailableReason

    Label {
        anchors.centerIn: parent
        visible: LibraryProvider.folderPaths.length === 0
        text: qsTr("No folders found")
    }

    ListView {
        id: folderList
        objectName: "folderRows"
        anchors.fill: parent
        clip: true
        model: LibraryProvider.folderPaths
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            id: folderRow
            required property string modelData

            width: ListView.view.width
            Accessible.name: modelData
            contentItem: RowLayout {
                Label {
                    Layout.fillWidth: true
                    text: folderRow.modelData
                    elide: Text.ElideMiddle
                }
                IconButton {
                    objectName: "removeFolderButton"
                    glyph: Icons.highlightOff
                    toolTip: qsTr("Remove folder")
                    accessibleName: qsTr("Remove folder %1").arg(folderRow.modelData)
                    Unavailable.reason: tiles.unavailableReason
                    onClicked: LibraryProvider.removeFolder(folderRow.modelData)
                }
            }
        }
    }
}
