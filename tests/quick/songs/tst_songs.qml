import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Lumetra

// The Songs section on the library screen, in both layouts, over the real holders and files.
// The cases run in order and share the run.
Item {
    width: 1280
    height: 600

    Loader {
        id: screen
        anchors.fill: parent
        sourceComponent: LibraryScreen {}
    }

    TestCase {
        name: "Songs"
        when: windowShown

        function child(name) {
            tryVerify(() => findChild(screen.item, name) !== null, 5000, name)
            return findChild(screen.item, name)
        }
        // The row of the list layout at `index`, once the list shows it.
        function row(index) {
            const list = child("songList")
            list.positionViewAtIndex(index, ListView.Contain)
            tryVerify(() => list.itemAtIndex(index) !== null && list.itemAtIndex(index).visible, 5000, "row " + index)
            return list.itemAtIndex(index)
        }
        function titles() {
            const list = child("songList")
            const shown = []
            for (let i = 0; i < list.count; ++i)
                shown.push(row(i).trackName)
            return shown
        }
        function highlighted() {
            const list = child("songList")
            const rows = []
            for (let i = 0; i < list.count; ++i)
                if (row(i).isCurrent)
                    rows.push(i)
            return rows
        }
        function choose(buttonName, entryName) {
            const menu = child(buttonName === "sortSongsButton" ? "sortEntries" : "genreEntries")
            mouseClick(child(buttonName))
            tryCompare(menu, "opened", true) // a click during the opening transition is lost
            mouseClick(findChild(menu, entryName))
            tryCompare(menu, "visible", false)
        }

        function initTestCase() {
            LibraryProvider.startBuild(false)
            tryCompare(LibraryProvider, "songCount", 12, 30000)
            tryCompare(LibraryProvider, "isScanning", false)
            mouseClick(child("section Songs"))
            ThemeProvider.setListView(true)
        }

        function test_a_theFooterTellsTheEndOfTheList() {
            const list = child("songList")
            tryCompare(list, "count", 12)
            tryVerify(() => list.footerItem !== null)
            const footer = list.footerItem
            compare(footer.text, "")
            compare(footer.height, 8)

            list.positionViewAtEnd()
            tryCompare(footer, "text", "End Of List")
            list.positionViewAtBeginning()
            tryCompare(footer, "text", "")

            // A list that fits shows the blank strip; an empty one says so.
            choose("genresButton", "genre Jazz")
            tryCompare(list, "count", 2)
            compare(list.footerItem.text, "")
            LibraryProvider.filterByGenre("Polka")
            tryCompare(list, "count", 0)
            tryCompare(list.footerItem, "text", "No music has been found")
            choose("genresButton", "genre All")
            tryCompare(list, "count", 12)
        }

        function test_b_theHighlightFollowsThePlayingSongThroughASort() {
            choose("genresButton", "genre Rock")
            tryCompare(child("songList"), "count", 10)
            compare(child("genresButton").Material.foreground, AppTheme.active.selectedSection)

            mouseClick(row(2))
            tryCompare(PlayerProvider, "currentPlaylistName", "LibraryPlaylist")
            const title = row(2).trackName
            compare(PlayerProvider.currentSong.trackName, title)
            tryCompare(row(2), "isCurrent", true)
            compare(highlighted(), [2])

            choose("sortSongsButton", "sort duration-descending")
            tryVerify(() => titles().indexOf(title) !== 2, 5000, "the order changed")
            tryVerify(() => highlighted().length === 1 && highlighted()[0] === titles().indexOf(title))
            compare(PlayerProvider.currentIndex, titles().indexOf(title))
            choose("sortSongsButton", "sort title-ascending")
            choose("genresButton", "genre All")
        }

        function test_c_playAllPlaysAQueueOfItsOwn() {
            ThemeProvider.setListView(false)
            const playAll = child("playAllButton")
            tryCompare(playAll, "enabled", true)
            mouseClick(playAll)
            tryCompare(PlayerProvider, "currentPlaylistName", "Playing Queue")
            compare(PlayerProvider.currentSong.trackName, "Jazz 1")
            ThemeProvider.setListView(true)
            tryCompare(child("songList"), "count", 12)
            compare(highlighted(), [])
        }

        function test_d_aCardReadsOutWhatItPlays() {
            ThemeProvider.setListView(false)
            const grid = child("songGrid")
            tryCompare(grid, "count", 12)
            tryVerify(() => grid.itemAtIndex(1) !== null && grid.itemAtIndex(1).visible)
            const jazz2 = grid.itemAtIndex(1).children[0]
            // A file without an artist tag names the artist "<unknown>", which is read as it stands.
            compare(jazz2.Accessible.name, "Play Jazz 2 by <unknown>")
            compare(grid.itemAtIndex(0).children[0].Accessible.name, "Play Jazz 1 by Trio")
            mouseClick(jazz2)
            tryCompare(PlayerProvider, "currentPlaylistName", "LibraryPlaylist")
            compare(PlayerProvider.currentSong.trackName, "Jazz 2")
            ThemeProvider.setListView(true)
        }
    }
}
