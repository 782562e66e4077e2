import QtQuick
import QtQuick.Controls
import QtTest
import Lumetra

// The Albums and Artists sections on the library screen over the real holders and files. The cases
// run in order and share the run.
Item {
    width: 1280
    height: 700

    Loader {
        id: screen
        anchors.fill: parent
        sourceComponent: LibraryScreen {}
    }

    TestCase {
        name: "AlbumsAndArtists"
        when: windowShown

        function child(name) {
            tryVerify(() => findChild(screen.item, name) !== null, 5000, name)
            return findChild(screen.item, name)
        }
        // The shown item at `index` of a list or grid, once it is laid out.
        function itemOf(view, index) {
            view.positionViewAtIndex(index, ListView.Contain)
            tryVerify(() => view.itemAtIndex(index) !== null && view.itemAtIndex(index).visible, 5000, "item " + index)
            return view.itemAtIndex(index)
        }
        // The first shown item whose `role` reads `text`.
        function itemWith(view, role, text) {
            for (let i = 0; i < view.count; ++i) {
                const item = itemOf(view, i)
                if (item[role] === text)
                    return item
            }
            fail("no " + text)
        }

        function initTestCase() {
            LibraryProvider.startBuild(false)
            tryCompare(LibraryProvider, "songCount", 4, 30000)
            tryCompare(LibraryProvider, "isScanning", false)
        }

        function test_a_artistRowsCountTheirSongs() {
            ThemeProvider.setListView(true)
            mouseClick(child("section Artists"))
            const list = child("artistList")
            tryCompare(list, "count", 3)
            // A build counts no songs per artist: the count shows only where a stored record has one.
            compare(itemWith(list, "title", "Cid").subtitle, "")
            ThemeProvider.setListView(false)
            const grid = child("artistGrid")
            tryCompare(grid, "count", 3)
            compare(itemWith(grid, "name", "Cid").children[0].Accessible.name, "Open artist Cid")
        }

        function test_b_anAlbumCardPlaysItsFirstTrack() {
            mouseClick(child("section Albums"))
            const grid = child("albumGrid")
            tryCompare(grid, "count", 3)
            const card = itemWith(grid, "albumName", "First").children[0]
            compare(card.Accessible.name, "Open album First by Cid")
            mouseClick(card)
            const songs = child("albumSongList")
            tryCompare(songs, "count", 2)
            tryCompare(PlayerProvider, "isLoading", false)
            compare(PlayerProvider.currentSong.trackName, "Cid One 1")
            tryCompare(itemOf(songs, 0), "isCurrent", true)
            verify(!itemOf(songs, 1).isCurrent)
            compare(child("albumHeaderName").text, "First")
            compare(child("albumHeaderArtists").text, "Cid")

            // The opened album stays through a section switch; the back button closes it.
            mouseClick(child("section Songs"))
            mouseClick(child("section Albums"))
            verify(child("albumPlayingView") !== null)
            mouseClick(child("albumBackButton"))
            tryCompare(LibraryProvider, "showingAlbumSongs", false)
            tryCompare(child("albumGrid"), "count", 3)
        }

        function test_c_theArtistsAlbumStripIgnoresTheFilterAndOpensAnAlbum() {
            LibraryProvider.filterByGenre("Rock")
            mouseClick(child("section Artists"))
            const grid = child("artistGrid")
            tryCompare(grid, "count", 1)
            mouseClick(itemWith(grid, "name", "Cid").children[0])
            const strip = child("artistAlbumStrip")
            tryCompare(strip, "count", 2) // "Second" is Jazz, and its artist is written "cid"
            compare(child("artistHeaderName").text, "Cid")
            tryCompare(child("artistSongList"), "count", 2)

            mouseClick(itemWith(strip, "albumName", "Second"))
            tryCompare(MenuProvider, "selectedItem", "Albums")
            tryCompare(child("albumSongList"), "count", 1)
            tryCompare(PlayerProvider, "isLoading", false)
            compare(PlayerProvider.currentSong.trackName, "Cid Two 1")

            mouseClick(child("albumBackButton"))
            mouseClick(child("section Artists"))
            mouseClick(child("artistBackButton"))
            tryCompare(LibraryProvider, "showingArtistSongs", false)
            LibraryProvider.filterByGenre("All")
        }

        // The cover embedded in a file of "First" reaches its card and its header; an album without
        // one shows the logo at its own size in the header, centred, rather than stretched and cut.
        function test_d_coversFromTheFilesReachTheCardsAndTheHeader() {
            mouseClick(child("section Albums"))
            const grid = child("albumGrid")
            tryCompare(grid, "count", 3)
            const cardArtwork = name => findChild(itemWith(grid, "albumName", name), "albumCardArtwork")
            tryCompare(cardArtwork("First"), "status", Image.Ready, 5000)
            verify(!cardArtwork("First").showingPlaceholder)
            verify(cardArtwork("Third").showingPlaceholder)

            mouseClick(itemWith(grid, "albumName", "Third").children[0])
            const header = child("albumHeaderArtwork")
            verify(header.showingPlaceholder)
            const logo = child("centredLogo")
            tryCompare(logo, "status", Image.Ready)
            compare(logo.width, 128)
            compare(logo.sourceSize, Qt.size(128, 128))
            const centre = logo.mapToItem(header, logo.width / 2, logo.height / 2)
            compare(centre, Qt.point(header.width / 2, header.height / 2))
            mouseClick(child("albumBackButton"))

            mouseClick(itemWith(child("albumGrid"), "albumName", "First").children[0])
            tryCompare(child("albumHeaderArtwork"), "status", Image.Ready)
            verify(!child("albumHeaderArtwork").showingPlaceholder)
            mouseClick(child("albumBackButton"))
        }
    }
}
