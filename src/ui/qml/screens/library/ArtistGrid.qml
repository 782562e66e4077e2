pragma ComponentBehavior: Bound
import QtQuick
import Lumetra

// The displayed artists as cards; a card opens its artist.
CardGrid {
    id: artists

    gridName: "artistGrid"
    accessibleName: qsTr("Artists")
    model: ListModels.artists
    delegate: Item {
        id: cell

        required property string name
        required property var imageUrl
        required property var songCountText

        width: artists.cellWidth
        height: artists.cellHeight

        ArtistCard {
            anchors.fill: parent
            anchors.margins: artists.cellInset
            name: cell.name
            imageUrl: cell.imageUrl
            songCountText: cell.songCountText
            onClicked: LibraryProvider.showArtist(cell.name)
        }
    }
}
