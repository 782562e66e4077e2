import QtQuick
import QtQuick.Controls.Material
import Lumetra

// The section names, then the genre and sort menus; the row scrolls sideways when the window is
// too narrow for it.
Flickable {
    id: header

    readonly property var sections: ["Playing Queue", "Artists", "Albums", "Songs", "Playlists"]

    implicitHeight: row.implicitHeight
    contentWidth: row.implicitWidth
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded; height: 4 }

    Row {
        id: row
        height: header.height
        spacing: 4
        leftPadding: 12
        rightPadding: 12

        Repeater {
            model: header.sections
            delegate: Button {
                required property string modelData
                readonly property bool selected: MenuProvider.selectedItem === modelData

                objectName: "section " + modelData
                anchors.verticalCenter: parent.verticalCenter
                flat: true
                leftPadding: 8
                rightPadding: 8
                text: modelData
                font.pixelSize: 16
                font.weight: selected ? Font.DemiBold : Font.Normal
                Material.foreground: selected ? AppTheme.active.selectedSection : AppTheme.active.textButton

                Rectangle {
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottomMargin: 6
                    width: parent.width - 16
                    height: 2
                    radius: 1
                    visible: parent.selected
                    color: AppTheme.highlightGreen
                }
                Accessible.name: text
                Accessible.checkable: true
                Accessible.checked: selected
                onClicked: MenuProvider.setSelectedItem(modelData)
            }
        }

        GenresMenu {
            anchors.verticalCenter: parent.verticalCenter
        }
        SortSongsMenu {
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
