pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// The opened artist: the header, a strip of the artist's albums, and the artist's songs.
ColumnLayout {
    objectName: "artistPlayingView"
    spacing: 0

    ArtistSongsTitle {
        Layout.fillWidth: true
    }

    ListView {
        id: strip
        objectName: "artistAlbumStrip"
        Layout.fillWidth: true
        Layout.preferredHeight: 170
        visible: count > 0
        orientation: ListView.Horizontal
        spacing: 8
        leftMargin: 8
        rightMargin: 8
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: ListModels.artistAlbums
        ScrollBar.horizontal: ScrollBar {}
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Albums of ") + LibraryProvider.selectedArtistName

        delegate: ItemDelegate {
            id: tile

            required property int index
            required property string albumName
            required property string artistNames
            required property var albumArt

            objectName: "artistAlbum " + index
            width: 160
            height: ListView.view.height - 10
            padding: 0
            horizontalPadding: 0
            verticalPadding: 0
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Open album ") + albumName
            contentItem: Item {
                AlbumArtwork {
                    anchors.fill: parent
                    artwork: tile.albumArt ?? ""
                }
                Label {
                    x: 10
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 15
                    width: 140
                    leftPadding: 10
                    rightPadding: 10
                    topPadding: 2
                    bottomPadding: 2
                    text: tile.albumName
                    color: "white"
                    font.pixelSize: 16
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    background: Rectangle {
                        radius: 20
                        color: Qt.alpha(AppTheme.accent, 0.7)
                    }
                }
            }
            onClicked: {
                LibraryProvider.showAlbum(albumName, artistNames)
                MenuProvider.setSelectedItem("Albums")
            }
        }
    }

    OpenedSongList {
        objectName: "artistSongList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        model: ListModels.artistSongs
        Accessible.name: LibraryProvider.selectedArtistName
        onPlayed: row => SongActions.playArtistSong(row)
    }
}
