pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// The songs of an opened album or artist. A row is highlighted while its song plays, whatever the
// queue; `played` tells which row was clicked.
ListView {
    id: list

    signal played(int row)

    clip: true
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    Accessible.role: Accessible.List

    delegate: ItemDelegate {
        id: row

        required property int index
        required property string path
        required property string trackName
        required property string artistLine
        required property string durationText
        required property bool isCurrent

        readonly property color textColor: isCurrent ? "white" : Material.foreground

        objectName: "openedSong " + index
        width: ListView.view.width
        height: 56
        leftPadding: 16
        rightPadding: 8
        background: Rectangle {
            color: row.isCurrent ? AppTheme.accent : ThemeProvider.isDarkMode ? "black" : "white"
        }
        contentItem: RowLayout {
            spacing: 16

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
            // The duration and the add menu share a fixed block at the end.
            RowLayout {
                Layout.preferredWidth: 82
                Layout.minimumWidth: 82
                Layout.maximumWidth: 82
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    text: row.durationText
                    color: row.textColor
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
        onClicked: list.played(index)
    }
}
