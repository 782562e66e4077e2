import QtQuick
import Lumetra

// The section "Playlists": the songs of the shown playlist, else every playlist as a list or a grid
// as the layout setting says.
Loader {
    objectName: "playlistListView"
    focus: true
    sourceComponent: PlaylistProvider.showingPlaylist ? songs : ThemeProvider.isListView ? rows : cards

    Component {
        id: songs
        PlaylistSongsView {}
    }
    Component {
        id: rows
        PlaylistList {}
    }
    Component {
        id: cards
        PlaylistGrid {}
    }
}
