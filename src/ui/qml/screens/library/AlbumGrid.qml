pragma ComponentBehavior: Bound
import QtQuick
import Lumetra

// The displayed albums as cards; a card opens its album.
CardGrid {
    id: albums

    gridName: "albumGrid"
    accessibleName: qsTr("Albums")
    model: ListModels.albums
    delegate: Item {
        id: cell

        required property string albumName
        required property string artistNames
        required property var albumArt

        width: albums.cellWidth
        height: albums.cellHeight

        AlbumCard {
            anchors.fill: parent
            anchors.margins: albums.cellInset
            albumName: cell.albumName
            artistNames: cell.artistNames
            albumArt: cell.albumArt ?? ""
        }
    }
}
