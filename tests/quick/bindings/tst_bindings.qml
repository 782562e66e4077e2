import QtQuick
import QtTest
import Lumetra

// A view that binds to every holder; each row changes a holder through its operations and checks
// that the binding followed.
TestCase {
    id: testCase
    name: "Bindings"
    when: windowShown

    Item {
        id: view
        property string frequency: PlayerProvider.frequencyText
        property int frequencyIndex: PlayerProvider.frequencyIndex
        property int playMode: PlayerProvider.playMode
        property bool hasSong: PlayerProvider.hasCurrentSong
        property string section: MenuProvider.selectedItem
        property bool dark: ThemeProvider.isDarkMode
        property bool listView: ThemeProvider.isListView
        property bool timerActive: TimerProvider.isActive
        property int folders: LibraryProvider.folderPaths.length
        property string status: LibraryProvider.libraryStatusText
        property bool genreFiltered: LibraryProvider.genreFilterActive
        property bool showingArtist: LibraryProvider.showingArtistSongs
        property string artistName: LibraryProvider.selectedArtistName
        property int displayedRows: ListModels.displayedSongs.count
        property int artistRows: ListModels.artistSongs.count
        property int playlistRows: ListModels.playlists.count
        property int artistAlbumRows: ListModels.artistAlbums.count
        property int searchRows: ListModels.searchSongs.count
        property bool liked: SongActions.currentSongLiked
        property bool showingPlaylist: PlaylistProvider.showingPlaylist
        property string shownPlaylist: PlaylistProvider.selectedPlaylistName
        property string term: SearchProvider.term
        property bool noResults: SearchProvider.noResults
        property int artworkStatus: OnboardingCoordinator.artworkSyncStatus
        property string versionLine: AppInfo.versionLine
    }

    function test_binding_data() {
        return [
            { tag: "frequency", property: "frequency", expected: "963 Hz",
              change: function() { PlayerProvider.selectFrequency(10) } },
            { tag: "play mode", property: "playMode", expected: 3,
              change: function() { PlayerProvider.setPlayMode(3) } },
            { tag: "section", property: "section", expected: "Albums",
              change: function() { MenuProvider.setSelectedItem("Albums") } },
            { tag: "dark mode", property: "dark", expected: false,
              change: function() { ThemeProvider.setDarkMode(false) } },
            { tag: "list view", property: "listView", expected: true,
              change: function() { ThemeProvider.setListView(true) } },
            { tag: "sleep timer", property: "timerActive", expected: true,
              change: function() { TimerProvider.startTimer(5) } },
            { tag: "folders", property: "folders", expected: 1,
              change: function() { LibraryProvider.addFolderPath("/music") } },
            { tag: "genre filter", property: "genreFiltered", expected: true,
              change: function() { LibraryProvider.filterByGenre("Rock") } },
            { tag: "displayed rows", property: "displayedRows", expected: 2,
              change: function() { LibraryProvider.filterByGenre("All") } },
            { tag: "opened artist", property: "artistName", expected: "B",
              change: function() { LibraryProvider.showArtist("B") } },
            { tag: "artist's songs", property: "artistRows", expected: 1,
              change: function() { LibraryProvider.showArtist("B") } },
            { tag: "artist's albums", property: "artistAlbumRows", expected: 1,
              change: function() { LibraryProvider.showArtist("A") } },
            { tag: "playlists", property: "playlistRows", expected: 2,
              change: function() { PlaylistProvider.newPlaylist("Road") } },
            { tag: "shown playlist", property: "shownPlaylist", expected: "My Favorites",
              change: function() { PlaylistProvider.showPlaylistAt(0) } },
            { tag: "search term", property: "term", expected: "alpha",
              change: function() { SearchProvider.updateTerm("  alpha ") } },
            { tag: "search rows", property: "searchRows", expected: 1,
              change: function() { SearchProvider.buildResults("bravo") } },
            { tag: "no results", property: "noResults", expected: true,
              change: function() { SearchProvider.buildResults("zzzz") } },
            { tag: "artwork skipped", property: "artworkStatus", expected: OnboardingCoordinator.OnboardingStepStatus.skipped,
              change: function() { OnboardingCoordinator.skipArtwork() } },
            { tag: "current song", property: "hasSong", expected: true,
              change: function() { PlayerProvider.playOrPause() } },
            { tag: "liked", property: "liked", expected: true,
              change: function() { SongActions.toggleCurrentSongLike() } },
        ]
    }

    function test_binding(data) {
        data.change()
        tryCompare(view, data.property, data.expected)
    }

    function test_constants() {
        compare(view.versionLine, "v1.0.0")
        compare(view.status, "2 songs")
        compare(ListModels.genres.count, 3) // "All", then the library's two
    }
}
