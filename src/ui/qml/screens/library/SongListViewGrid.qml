pragma ComponentBehavior: Bound
import QtQuick
import Lumetra

// The displayed songs as cards.
CardGrid {
    id: songs

    gridName: "songGrid"
    accessibleName: qsTr("Songs")
    model: ListModels.displayedSongs
    delegate: Item {
        id: cell

        required property int index
        required property string trackName
        required property var artistNames
        required property var genre
        required property string durationText
        required property var imageUrl
        required property string playName

        width: songs.cellWidth
        height: songs.cellHeight

        SongCard {
            anchors.fill: parent
            anchors.margins: songs.cellInset
            trackName: cell.trackName
            artistNames: cell.artistNames
            genre: cell.genre
            durationText: cell.durationText
            imageUrl: cell.imageUrl
            playName: cell.playName
            onClicked: SongActions.playLibrarySong(cell.index)
        }
    }
}
