import QtQuick
import QtQuick.Controls.Material
import Lumetra

// The "Artists" section: the opened artist, a spinner while the library is not ready, or the
// artists as cards or as a list.
Loader {
    objectName: "artistListView"
    sourceComponent: LibraryProvider.showingArtistSongs ? opened
                   : !LibraryProvider.libraryLoaded ? loading
                   : ThemeProvider.isListView ? list : cards

    Component {
        id: opened
        ArtistPlayingView {}
    }
    Component {
        id: loading
        Item {
            BusyIndicator {
                anchors.centerIn: parent
                Material.accent: AppTheme.accent
                Accessible.name: qsTr("Loading the library")
            }
        }
    }
    Component {
        id: list
        ShowArtistList {}
    }
    Component {
        id: cards
        ShowArtistCards {}
    }
}
