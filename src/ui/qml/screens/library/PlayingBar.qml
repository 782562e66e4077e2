import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// The strip at the bottom of the library screen. Behind: the current song at the left and the
// search box at the right. In front, centred: the controls, and the progress bar below them.
Item {
    id: bar
    objectName: "playingBarContent"

    readonly property bool hasSong: PlayerProvider.hasCurrentSong
    readonly property string untilSongChosen: qsTr("Unavailable until a song is chosen")
    // The front column's width at most: the progress bar's.
    readonly property int frontWidth: 440

    signal frequencyClicked()

    // Behind: weights 3, 5 and 2 across the width. The song's place ends before the front column so
    // that a narrow window never draws one over the other.
    NowPlayingInfo {
        objectName: "nowPlayingInfo"
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(bar.width * 3 / 10, (bar.width - front.width) / 2 - 16)
    }
    SearchBox {
        objectName: "searchBox"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(bar.width * 2 / 10, (bar.width - front.width) / 2)
    }

    ColumnLayout {
        id: front
        anchors.centerIn: parent
        width: Math.max(controls.implicitWidth, bar.frontWidth)
        spacing: 0

        Row {
            id: controls
            objectName: "controlsRow"
            Layout.alignment: Qt.AlignHCenter
            spacing: 2

            IconButton {
                objectName: "likeButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: bar.hasSong
                implicitWidth: 26
                implicitHeight: 26
                padding: 4
                glyph: SongActions.currentSongLiked ? Icons.favorite : Icons.favoriteBorder
                iconSize: 18
                iconColor: SongActions.currentSongLiked ? AppTheme.accent : Material.foreground
                toolTip: SongActions.currentSongLiked ? qsTr("Remove from favorites") : qsTr("Add to favorites")
                onClicked: SongActions.toggleCurrentSongLike()
            }
            AddToPlaylistMenu {
                objectName: "addToPlaylistMenu"
                anchors.verticalCenter: parent.verticalCenter
                visible: bar.hasSong
                songPath: PlayerProvider.currentSongPath
            }
            IconButton {
                objectName: "previousButton"
                anchors.verticalCenter: parent.verticalCenter
                enabled: bar.hasSong
                Unavailable.reason: bar.untilSongChosen
                implicitWidth: 32
                implicitHeight: 32
                padding: 4
                glyph: Icons.skipPrevious
                iconSize: 22
                toolTip: qsTr("Previous track")
                shortcutText: previousKey.nativeText
                onClicked: PlayerProvider.playPrevious()
            }
            IconButton {
                objectName: "playButton"
                anchors.verticalCenter: parent.verticalCenter
                enabled: bar.hasSong
                Unavailable.reason: bar.untilSongChosen
                implicitWidth: 40
                implicitHeight: 40
                padding: 2
                glyph: PlayerProvider.isPlaying ? Icons.pauseCircleFilled : Icons.playCircleFilled
                iconSize: 36
                toolTip: PlayerProvider.isPlaying ? qsTr("Pause") : qsTr("Play")
                shortcutText: playKey.nativeText
                onClicked: PlayerProvider.playOrPause()
            }
            IconButton {
                objectName: "nextButton"
                anchors.verticalCenter: parent.verticalCenter
                enabled: bar.hasSong
                Unavailable.reason: bar.untilSongChosen
                implicitWidth: 32
                implicitHeight: 32
                padding: 4
                glyph: Icons.skipNext
                iconSize: 22
                toolTip: qsTr("Next track")
                shortcutText: nextKey.nativeText
                onClicked: PlayerProvider.playNext()
            }
            Button {
                id: frequency
                objectName: "frequencyButton"
                anchors.verticalCenter: parent.verticalCenter
                implicitHeight: 24
                topInset: 0
                bottomInset: 0
                topPadding: 0
                bottomPadding: 0
                leftPadding: 10
                rightPadding: 10
                flat: true
                text: PlayerProvider.frequencyText
                font.pixelSize: 12
                Material.foreground: AppTheme.accent
                background: Rectangle {
                    radius: 4
                    color: frequency.hovered || frequency.visualFocus ? Qt.alpha(AppTheme.accent, 0.12) : "transparent"
                    border.width: frequency.visualFocus ? 2 : 1
                    border.color: AppTheme.accent
                }
                Accessible.name: qsTr("Frequency ") + text
                onClicked: bar.frequencyClicked()
            }
            PlayingBarMoreOptions {
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 32
                implicitHeight: 32
            }
            VolumeControl {
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        // Made with the first current song and kept while songs change; without a song its poll ends.
        Loader {
            objectName: "progressBar"
            Layout.preferredWidth: bar.frontWidth
            Layout.maximumWidth: bar.width
            Layout.preferredHeight: 14
            Layout.alignment: Qt.AlignHCenter
            active: bar.hasSong
            sourceComponent: SongProgressBar {}
        }
    }

    // Space presses a focused button and acts in a focused list: it plays or pauses only while the
    // focus is on no control that Tab reaches.
    readonly property bool focusTakesSpace: {
        for (let item = Window.activeFocusItem; item; item = item.parent) {
            if (item.activeFocusOnTab)
                return true
        }
        return false
    }

    // Keys that a focused text field takes for itself never reach these.
    Shortcut {
        id: playKey
        sequence: "Space"
        enabled: bar.hasSong && !bar.focusTakesSpace
        onActivated: PlayerProvider.playOrPause()
    }
    Shortcut {
        id: nextKey
        sequence: "Ctrl+Right"
        enabled: bar.hasSong
        onActivated: PlayerProvider.playNext()
    }
    Shortcut {
        id: previousKey
        sequence: "Ctrl+Left"
        enabled: bar.hasSong
        onActivated: PlayerProvider.playPrevious()
    }
}
