import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// The displayed songs as rows, the footer scrolling with them. The playing song's rows are
// highlighted while the library is the queue.
ListView {
    id: list
    objectName: "songList"

    readonly property alias atEnd: end.atEnd

    model: ListModels.displayedSongs
    clip: true
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    Accessible.role: Accessible.List
    Accessible.name: qsTr("Songs")

    EndOfListRule {
        id: end
        view: list
    }

    // Reached through the attached view: a footer bound to the list's id is not made in this version.
    footer: EndOfListFooter {
        width: ListView.view.width
        atEnd: (ListView.view as SongListViewList).atEnd
        hasEntries: ListView.view.count > 0
    }

    delegate: ItemDelegate {
        id: row

        required property int index
        required property string path
        required property string trackName
        required property string artistLine
        required property string durationText
        required property bool isCurrent

        readonly property color textColor: isCurrent ? "white" : Material.foreground

        objectName: "songRow " + index
        width: ListView.view.width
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
            // The duration, "Play next" and the add menu share a fixed block at the end.
            RowLayout {
                Layout.preferredWidth: 120
                Layout.minimumWidth: 120
                Layout.maximumWidth: 120
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 40
                    horizontalAlignment: Text.AlignHCenter
                    text: row.durationText
                    color: row.textColor
                }
                IconButton {
                    objectName: "playNextButton"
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
        onClicked: SongActions.playLibrarySong(index)
    }
}
