import QtQuick
import QtQuick.Controls.Material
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
    // The fixed block at the end: the length and the buttons, so lengths line up.
    readonly property int endWidth: showsPlayNext ? 120 : 82
    readonly property int buttonsWidth: showsPlayNext ? 72 : 36
    // The buttons are made once the pointer or the keyboard comes to the row, and dropped when the
    // view pools the row: a page of rows is made at once when a list opens or scrolls, and two
    // controls per row cost more than the rest of it.
    property bool buttonsWanted: false

    // Whatever the platform's hint: the pointer is what makes the buttons.
    hoverEnabled: true
    onHoveredChanged: if (hovered) buttonsWanted = true
    onActiveFocusChanged: if (activeFocus) buttonsWanted = true
    ListView.onPooled: buttonsWanted = false

    height: 56
    leftPadding: 16
    rightPadding: 8
    background: Rectangle {
        color: row.isCurrent ? AppTheme.accent : ThemeProvider.isDarkMode ? "black" : "white"
    }
    // Anchors rather than layouts: a page of rows is made at once when a list opens or scrolls.
    contentItem: Item {
        IconGlyph {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            visible: row.showsIcon
            glyph: Icons.audiotrack
            color: row.textColor
        }
        Column {
            x: row.showsIcon ? 40 : 0
            width: parent.width - x - row.endWidth - 16
            anchors.verticalCenter: parent.verticalCenter

            Label {
                width: parent.width
                text: row.trackName
                color: row.textColor
                font.pixelSize: 15
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Label {
                width: parent.width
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
            anchors.right: parent.right
            anchors.rightMargin: row.buttonsWidth
            anchors.verticalCenter: parent.verticalCenter
            width: row.endWidth - row.buttonsWidth
            horizontalAlignment: row.showsPlayNext ? Text.AlignHCenter : Text.AlignLeft
            text: row.durationText
            color: row.textColor
        }
        // The buttons' icons, drawn where the buttons stand until they are made.
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: buttons.status !== Loader.Ready

            IconGlyph {
                visible: row.showsPlayNext
                width: 36
                height: 36
                size: 22
                glyph: Icons.queue
                color: row.textColor
            }
            IconGlyph {
                width: 36
                height: 36
                size: 22
                glyph: Icons.playlistAdd
                color: row.textColor
            }
        }
        Loader {
            id: buttons
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            active: row.buttonsWanted
            sourceComponent: SongRowButtons {
                path: row.path
                trackName: row.trackName
                showsPlayNext: row.showsPlayNext
                iconColor: row.textColor
            }
        }
    }
    Accessible.name: artistLine.length > 0 ? trackName + qsTr(" by ") + artistLine : trackName
}
