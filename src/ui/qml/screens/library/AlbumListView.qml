import QtQuick
import Lumetra

// The "Albums" section: the opened album, or the albums as cards or as a list.
Loader {
    objectName: "albumListView"
    sourceComponent: LibraryProvider.showingAlbumSongs ? opened : ThemeProvider.isListView ? list : cards

    Component {
        id: opened
        AlbumPlayingView {}
    }
    Component {
        id: list
        ShowAlbumList {}
    }
    Component {
        id: cards
        ShowAlbumCards {}
    }
}
