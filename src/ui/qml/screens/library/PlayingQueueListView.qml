pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// The songs of the player's queue in the queue's own order. The playing song is highlighted, and
// while audio runs each change of the player or the library scrolls it to the top.
Item {
    id: view
    objectName: "playingQueueView"

    readonly property int rowHeight: 56

    // The list's position that puts row `index` at the top, as far as the list can scroll.
    function topPositionOf(index: int): real {
        const last = Math.max(0, list.contentHeight - list.height)
        return list.originY + Math.min(index * rowHeight, last)
    }

    function followCurrentSong() {
        const index = PlayerProvider.currentIndex
        if (!PlayerProvider.isPlaying || !list.visible || index < 0 || index >= list.count)
            return
        const target = topPositionOf(index)
        // A request for where the running scroll already goes would only restart its curve.
        if (follow.running && follow.to === target)
            return
        follow.stop()
        // A far row is reached by a jump to a page before it and the curve over that page: the
        // curve's swing across a long distance would make the list lay out every row it passes.
        const page = list.height
        if (Math.abs(target - list.contentY) > 2 * page)
            list.contentY = target - (target > list.contentY ? page : -page)
        follow.from = list.contentY
        follow.to = target
        follow.start()
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: !LibraryProvider.libraryLoaded
        running: visible
        Material.accent: AppTheme.accent
        Accessible.name: qsTr("Loading the library")
    }

    ListView {
        id: list
        objectName: "queueList"
        anchors.fill: parent
        visible: LibraryProvider.libraryLoaded
        model: ListModels.queue
        clip: true
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Playing Queue")

        // The user's own scroll takes over from a running follow.
        onMovementStarted: follow.stop()

        delegate: ItemDelegate {
            id: row

            required property int index
            required property string trackName
            required property string artistLine
            required property string durationText
            required property bool isCurrent
            required property bool isPlayable

            readonly property color textColor: isCurrent ? "white"
                                               : enabled ? Material.foreground : Material.hintTextColor

            objectName: "queueRow " + index
            width: ListView.view.width
            height: view.rowHeight
            enabled: isPlayable
            Unavailable.reason: qsTr("Saved on another device")
            leftPadding: 16
            rightPadding: 0
            background: Rectangle {
                color: row.isCurrent ? AppTheme.accent
                                     : ThemeProvider.isDarkMode ? "black" : "transparent"
            }
            contentItem: RowLayout {
                spacing: 16

                IconGlyph {
                    Layout.minimumWidth: 10
                    glyph: Icons.audiotrack
                    color: row.textColor
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        Layout.fillWidth: true
                        text: row.trackName
                        color: row.textColor
                        font.pixelSize: 15
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: row.artistLine.length > 0
                        text: row.artistLine
                        color: row.textColor
                        opacity: row.isCurrent ? 0.9 : 0.7
                        font.pixelSize: 13
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
                Label {
                    Layout.preferredWidth: 82
                    text: row.durationText
                    color: row.textColor
                    horizontalAlignment: Text.AlignHCenter
                }
            }
            Accessible.name: artistLine.length > 0 ? trackName + qsTr(" by ") + artistLine : trackName
            onClicked: SongActions.playQueueSong(index)
        }
    }

    NumberAnimation {
        id: follow
        target: list
        property: "contentY"
        duration: 2000
        easing.type: Easing.InOutBack
    }

    // Follows once the lists have taken the change in, not on the view's first build.
    Timer {
        id: followSoon
        interval: 0
        onTriggered: view.followCurrentSong()
    }
    Connections {
        target: PlayerProvider
        function onCurrentIndexChanged() { followSoon.restart() }
        function onIsPlayingChanged() { followSoon.restart() }
        function onQueueChanged() { followSoon.restart() }
    }
    // The library's list is often the queue: a sort or a filter moves the current row.
    Connections {
        target: LibraryProvider
        function onDisplayedSongsChanged() { followSoon.restart() }
    }
}
