import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// A song as a list row: its title and artists, then its length and the add menu, with "Play next"
// where the list offers it. The playing song's row is drawn in the accent colour.
ItemDelegate {
    id: row

    required property string path
    required property string trackName
    required property string artistLine
    required property string durationText
    required property bool isCurrent
    property bool showsIcon: false
    property bool showsPlayNext: false

    readonly property color textColor: isCurrent ? "white" : Material.foreground

    height: 56
    leftPadding: 16
    rightPadding: 8
    background: Rectangle {
        color: row.isCurrent ? AppTheme.accent : ThemeProvider.isDarkMode ? "black" : "white"
    }
    contentItem: RowLayout {
        spacing: 16

        IconGlyph {
            Layout.minimumWidth: 10
            visible: row.showsIcon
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
        // The length and the buttons share a fixed block at the end, so lengths line up.
        RowLayout {
            readonly property int blockWidth: row.showsPlayNext ? 120 : 82

            Layout.preferredWidth: blockWidth
            Layout.minimumWidth: blockWidth
            Layout.maximumWidth: blockWidth
            spacing: 0

            Label {
                Layout.fillWidth: true
                Layout.minimumWidth: 40
                horizontalAlignment: row.showsPlayNext ? Text.AlignHCenter : Text.AlignLeft
                text: row.durationText
                color: row.textColor
            }
            IconButton {
                objectName: "playNextButton"
                visible: row.showsPlayNext
                implicitWidth: 36
                implicitHeight: 36
                padding: 6
                iconSize: 22
                glyph: Icons.queue
                iconColor: row.textColor
                toolTip: qsTr("Play next")
                accessibleName: qsTr("Play next: ") + row.trackName
                onClicked: SongActions.addToPlayNext(row.path)
            }
            AddToPlaylistMenu {
                implicitWidth: 36
                implicitHeight: 36
                padding: 6
                iconSize: 22
                songPath: row.path
                iconColor: row.textColor
                accessibleName: qsTr("Add to playlist: ") + row.trackName
            }
        }
    }
    Accessible.name: artistLine.length > 0 ? trackName + qsTr(" by ") + artistLine : trackName
}
