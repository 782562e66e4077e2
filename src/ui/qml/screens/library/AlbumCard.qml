import QtQuick
import QtQuick.Controls.Material
import Lumetra

// An album as a raised card: a strip, its artwork, then its name and artists. It opens the album.
ItemDelegate {
    id: card

    required property string albumName
    required property string artistNames
    required property string albumArt

    // The style sets its own side and top paddings, which plain padding does not replace.
    padding: 0
    horizontalPadding: 0
    verticalPadding: 0
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Open album ") + albumName + qsTr(" by ") + artistNames
    onClicked: LibraryProvider.showAlbum(albumName, artistNames)

    background: CardSurface {}

    // Split 1 : 7 : 3 from the top.
    contentItem: Item {
        clip: true

        AlbumArtwork {
            objectName: "albumCardArtwork"
            y: parent.height / 11
            width: parent.width
            height: parent.height * 7 / 11
            artwork: card.albumArt
        }
        Column {
            y: parent.height * 8 / 11 + 6
            x: 8
            width: parent.width - 16
            spacing: 4

            Label {
                width: parent.width
                text: card.albumName
                color: "white"
                lineHeight: 1.2
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Label {
                width: parent.width
                text: card.artistNames
                color: "white"
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
