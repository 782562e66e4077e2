pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// The playlists as rows, "My Favorites" first. A row goes after a confirmation, asked for by a
// swipe towards the start, its context menu or the Delete key.
Item {
    id: view
    objectName: "playlistList"

    // The row the confirmation is about.
    property int pendingRow: -1

    function askToRemove(row: int) {
        pendingRow = row
        confirm.open()
    }

    ListView {
        id: list
        objectName: "playlistRows"
        anchors.fill: parent
        model: ListModels.playlists
        clip: true
        focus: true
        keyNavigationEnabled: true
        activeFocusOnTab: true
        // No row is marked until the keyboard or a click picks one.
        currentIndex: -1
        boundsBehavior: Flickable.StopAtBounds
        // The last row can scroll clear of the floating button.
        bottomMargin: 80
        ScrollBar.vertical: ScrollBar {}
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Playlists")

        Keys.onDeletePressed: {
            if (currentIndex >= 0)
                view.askToRemove(currentIndex)
        }
        Keys.onReturnPressed: PlaylistProvider.showPlaylistAt(currentIndex)
        Keys.onEnterPressed: PlaylistProvider.showPlaylistAt(currentIndex)
        Keys.onMenuPressed: {
            if (currentItem)
                contextMenu.openFor(currentIndex, currentItem, currentItem.width / 2, currentItem.height / 2)
        }

        delegate: SwipeDelegate {
            id: row

            required property int index
            required property string name

            objectName: "playlistRow " + index
            width: ListView.view.width
            height: 56
            focusPolicy: Qt.NoFocus
            leftPadding: 16
            rightPadding: 16

            background: Rectangle {
                color: AppTheme.active.background
                Rectangle {
                    anchors.fill: parent
                    color: row.Material.rippleColor
                    visible: row.down || row.hovered || (row.ListView.isCurrentItem && list.activeFocus)
                }
            }
            contentItem: RowLayout {
                spacing: 16
                IconGlyph {
                    glyph: Icons.libraryMusic
                    color: Material.foreground
                }
                Label {
                    Layout.fillWidth: true
                    text: row.name
                    font.pixelSize: 16
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            swipe.right: DismissibleRemoveBackground {
                width: row.width
                height: row.height
            }
            swipe.onCompleted: view.askToRemove(row.index)

            Accessible.name: name
            Accessible.description: qsTr("Press Delete to remove")
            onPressed: {
                list.currentIndex = index
                list.forceActiveFocus()
            }
            onClicked: PlaylistProvider.showPlaylistAt(index)

            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: eventPoint => {
                    list.currentIndex = row.index
                    list.forceActiveFocus()
                    contextMenu.openFor(row.index, row, eventPoint.position.x, eventPoint.position.y)
                }
            }
        }
    }

    NewPlaylistButton {}

    PopupMenu {
        id: contextMenu
        objectName: "playlistRowMenu"

        property int row: -1

        function openFor(index: int, item: Item, x: real, y: real) {
            row = index
            popup(item, x, y)
        }

        MenuItem {
            objectName: "deletePlaylistItem"
            text: qsTr("Delete playlist")
            Accessible.name: text
            onTriggered: view.askToRemove(contextMenu.row)
        }
    }

    ConfirmRemovePlaylistDialog {
        id: confirm
        onAnswered: yes => {
            if (yes) {
                PlaylistProvider.removePlaylistAt(view.pendingRow)
            } else {
                const swiped = list.itemAtIndex(view.pendingRow) as SwipeDelegate
                if (swiped)
                    swiped.swipe.close()
            }
            view.pendingRow = -1
            list.forceActiveFocus()
        }
    }
}
