pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// The songs of the shown playlist in its order. A click plays a song; its handle, or Alt+Up and
// Alt+Down, move it; a swipe towards the start, its context menu or the Delete key remove it after
// a confirmation. Songs saved on another device are drawn in red.
Item {
    id: view
    objectName: "playlistSongsView"

    readonly property int rowHeight: 56
    readonly property color otherDeviceColor: ThemeProvider.isDarkMode ? "#FF6E6E" : "#C62828"

    // The row the removal confirmation is about.
    property int pendingRow: -1
    // The row being dragged by its handle, its offset from its place, and the place it would land
    // in, counted in the list without it; -1 while nothing is dragged.
    property int draggedRow: -1
    property real dragOffset: 0
    readonly property int landingRow: draggedRow < 0 ? -1
        : Math.max(0, Math.min(list.count - 1, Math.round(draggedRow + dragOffset / rowHeight)))

    // The song at `row` was just marked as made here: the model announces the new current row
    // but not a platform set in passing.
    signal songMadeHere(int row)

    function play(row: int) {
        if (PlaylistActions.tryToPlay(row))
            notPlatform.open()
        else
            songMadeHere(row)
    }

    function askToRemove(row: int) {
        pendingRow = row
        confirm.open()
    }

    // Moves a song so that it ends at `to`, keeping the keyboard on it.
    function moveTo(from: int, to: int) {
        if (from === to || to < 0 || to >= list.count)
            return
        // The store counts the new place before the song is taken out.
        PlaylistProvider.moveSong(from, to > from ? to + 1 : to)
        list.currentIndex = to
    }

    function endDrag(drop: bool) {
        const from = draggedRow
        const to = landingRow
        draggedRow = -1
        dragOffset = 0
        autoScroll.step = 0
        if (drop)
            moveTo(from, to)
    }

    component SongRow: SwipeDelegate {
        id: row

        required property int index
        required property string trackName
        required property string artistLine
        required property string durationText
        required property bool isCurrent
        required property bool isPlayable

        readonly property bool dragged: view.draggedRow === index
        readonly property color textColor: isCurrent ? "white"
                                           : isPlayable ? Material.foreground : view.otherDeviceColor

        objectName: "playlistSongRow " + index
        width: ListView.view.width
        height: view.rowHeight
        z: dragged ? 2 : 1
        focusPolicy: Qt.NoFocus
        leftPadding: 16
        rightPadding: 0
        swipe.enabled: view.draggedRow < 0
        transform: Translate { y: row.dragged ? view.dragOffset : 0 }

        background: Rectangle {
            color: row.isCurrent ? AppTheme.accent
                                 : ThemeProvider.isDarkMode ? "black" : "white"
            border.color: AppTheme.accent
            border.width: row.dragged ? 1 : 0
            Rectangle {
                anchors.fill: parent
                color: row.Material.rippleColor
                visible: row.down || row.hovered || row.dragged
                         || (row.ListView.isCurrentItem && list.activeFocus)
            }
        }
        contentItem: RowLayout {
            spacing: 16

            IconGlyph {
                glyph: Icons.audiotrack
                color: row.textColor
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    objectName: "title"
                    Layout.fillWidth: true
                    text: row.trackName
                    color: row.textColor
                    font.pixelSize: 15
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Label {
                    objectName: "artists"
                    Layout.fillWidth: true
                    visible: row.artistLine.length > 0
                    text: row.artistLine
                    color: row.textColor
                    opacity: row.isCurrent ? 0.9 : 0.75
                    font.pixelSize: 13
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            Label {
                Layout.preferredWidth: 64
                text: row.durationText
                color: row.textColor
                horizontalAlignment: Text.AlignHCenter
            }
            MouseArea {
                objectName: "dragHandle"
                Layout.preferredWidth: 48
                Layout.fillHeight: true
                // The list and the swipe must not take the drag over.
                preventStealing: true
                cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                Accessible.role: Accessible.Grip
                Accessible.name: qsTr("Drag to reorder, or press Alt+Up and Alt+Down")

                property real pressY: 0

                function pointerY(mouse: var): real {
                    return mapToItem(list, mouse.x, mouse.y).y
                }

                onPressed: mouse => {
                    list.currentIndex = row.index
                    list.forceActiveFocus()
                    pressY = pointerY(mouse) + list.contentY
                    view.draggedRow = row.index
                }
                onPositionChanged: mouse => {
                    const y = pointerY(mouse)
                    view.dragOffset = y + list.contentY - pressY
                    autoScroll.pointerY = y
                    autoScroll.pressY = pressY
                    autoScroll.step = y < 40 ? -8 : y > list.height - 40 ? 8 : 0
                }
                onReleased: view.endDrag(true)
                onCanceled: view.endDrag(false)

                IconGlyph {
                    anchors.centerIn: parent
                    glyph: Icons.dragHandle
                    color: row.textColor
                    opacity: 0.7
                }
            }
        }
        swipe.right: DismissibleRemoveBackground {
            width: row.width
            height: row.height
        }
        swipe.onCompleted: view.askToRemove(row.index)

        Accessible.name: artistLine.length > 0 ? trackName + qsTr(" by ") + artistLine : trackName
        Accessible.description: isPlayable ? "" : qsTr("Saved on another device")
        onPressed: {
            list.currentIndex = index
            list.forceActiveFocus()
        }
        onClicked: view.play(index)

        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: eventPoint => {
                list.currentIndex = row.index
                list.forceActiveFocus()
                contextMenu.openFor(row.index, row, eventPoint.position.x, eventPoint.position.y)
            }
        }
        Connections {
            target: view
            function onSongMadeHere(at: int) {
                if (at === row.index)
                    row.isPlayable = true
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PlaylistHeader {
            Layout.fillWidth: true
        }

        ListView {
            id: list
            objectName: "playlistSongRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: ListModels.playlistSongs
            clip: true
            focus: true
            keyNavigationEnabled: true
            activeFocusOnTab: true
            // No row is marked until the keyboard or a click picks one.
            currentIndex: -1
            interactive: view.draggedRow < 0
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Accessible.role: Accessible.List
            Accessible.name: PlaylistProvider.selectedPlaylistName

            Keys.onPressed: event => {
                if (currentIndex < 0)
                    return
                if (event.modifiers & Qt.AltModifier && (event.key === Qt.Key_Up || event.key === Qt.Key_Down)) {
                    view.moveTo(currentIndex, currentIndex + (event.key === Qt.Key_Up ? -1 : 1))
                    event.accepted = true
                } else if (event.key === Qt.Key_Delete) {
                    view.askToRemove(currentIndex)
                    event.accepted = true
                } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    view.play(currentIndex)
                    event.accepted = true
                } else if (event.key === Qt.Key_Menu && currentItem) {
                    contextMenu.openFor(currentIndex, currentItem, currentItem.width / 2, currentItem.height / 2)
                    event.accepted = true
                }
            }

            delegate: SongRow {}

            // Where the dragged song would land; a child of the list's content, as the rows are.
            Rectangle {
                objectName: "dropMarker"

                readonly property Item landing: view.draggedRow >= 0 ? list.itemAtIndex(view.landingRow) : null

                visible: landing !== null && view.landingRow !== view.draggedRow
                width: list.width
                height: 2
                color: AppTheme.accent
                y: landing ? landing.y + (view.landingRow > view.draggedRow ? landing.height : 0) - 1 : 0
                z: 3
            }
        }
    }

    Label {
        anchors.centerIn: parent
        visible: list.count === 0
        text: qsTr("No songs in this playlist yet")
        color: Material.hintTextColor
    }

    // Scrolls the list while a dragged song is held near its top or bottom edge.
    Timer {
        id: autoScroll

        property int step: 0
        property real pointerY: 0
        property real pressY: 0

        interval: 16
        repeat: true
        running: step !== 0 && view.draggedRow >= 0
        onTriggered: {
            const top = list.originY
            const bottom = Math.max(top, list.originY + list.contentHeight - list.height)
            list.contentY = Math.max(top, Math.min(bottom, list.contentY + step))
            view.dragOffset = pointerY + list.contentY - pressY
        }
    }

    PopupMenu {
        id: contextMenu
        objectName: "playlistSongMenu"

        property int row: -1

        function openFor(index: int, item: Item, x: real, y: real) {
            row = index
            popup(item, x, y)
        }

        MenuItem {
            objectName: "playSongItem"
            text: qsTr("Play")
            Accessible.name: text
            onTriggered: view.play(contextMenu.row)
        }
        MenuItem {
            objectName: "removeSongItem"
            text: qsTr("Remove from playlist")
            Accessible.name: text
            onTriggered: view.askToRemove(contextMenu.row)
        }
    }

    ConfirmRemoveSongDialog {
        id: confirm
        onAnswered: yes => {
            if (yes) {
                PlaylistProvider.removeSongAt(view.pendingRow)
            } else {
                const swiped = list.itemAtIndex(view.pendingRow) as SwipeDelegate
                if (swiped)
                    swiped.swipe.close()
            }
            view.pendingRow = -1
            list.forceActiveFocus()
        }
    }

    NotPlatformSongDialog {
        id: notPlatform
    }
}
