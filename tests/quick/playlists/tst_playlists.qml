import QtQuick
import QtQuick.Controls
import QtTest
import Lumetra
import LumetraTest
import PlaylistsTest

// The playlist section of the library screen on the real holders and files, with a scripted player
// page. The cases run in order and share the run.
Item {
    id: root
    width: 1280
    height: 820

    Loader {
        id: screen
        anchors.fill: parent
        sourceComponent: LibraryScreen {}
    }

    TestCase {
        name: "Playlists"
        when: windowShown

        readonly property int rowHeight: 56

        function child(name) {
            tryVerify(() => findChild(screen.item, name) !== null, 5000, name)
            return findChild(screen.item, name)
        }
        // Row `index` of a list, once the list has laid it out.
        function row(list, index) {
            list.positionViewAtIndex(index, ListView.Contain)
            tryVerify(() => list.itemAtIndex(index) !== null && list.itemAtIndex(index).visible, 5000, "row " + index)
            return list.itemAtIndex(index)
        }
        function playlistNames() {
            const names = []
            for (let i = 0; i < ListModels.playlists.count; ++i)
                names.push(ListModels.playlists.data(ListModels.playlists.index(i, 0)))
            return names
        }
        function songTitles() {
            const list = child("playlistSongRows")
            const titles = []
            for (let i = 0; i < list.count; ++i)
                titles.push(row(list, i).trackName)
            return titles
        }
        function music(title) {
            return LibraryProvider.folderPaths[0] + "/" + title + ".mp3"
        }
        function openDialog(name) {
            const dialog = child(name)
            tryCompare(dialog, "opened", true)
            return dialog
        }
        function answer(dialog, button) {
            mouseClick(findChild(dialog, button))
            tryCompare(dialog, "visible", false)
        }
        // Shows the songs of the playlist `name` from the list layout.
        function showSongs(name) {
            ThemeProvider.setListView(true)
            const list = child("playlistRows")
            mouseClick(row(list, playlistNames().indexOf(name)))
            tryVerify(() => PlaylistProvider.showingPlaylist && PlaylistProvider.selectedPlaylistName === name)
            return child("playlistSongRows")
        }

        function test_a_withoutAFileTheGridShowsTheFavourites() {
            LibraryProvider.startBuild(false)
            tryCompare(LibraryProvider, "songCount", 4, 30000)
            tryCompare(LibraryProvider, "isScanning", false)
            mouseClick(child("section Playlists"))
            const cards = child("playlistCards")
            tryCompare(cards, "count", 1)
            const card = cards.itemAtIndex(0)
            compare(card.name, "My Favorites")
            compare(card.Accessible.name, "Open playlist My Favorites")
            verify(card.width <= 300)
            fuzzyCompare(card.width / card.height, 0.8, 0.001)
            compare(child("endOfList").text, "End Of List")
            compare(child("newPlaylistButton").Accessible.name, "New playlist")
        }

        function test_b_aTakenNameKeepsTheDialogOpen() {
            failOnWarning(/Binding loop detected/)
            mouseClick(child("newPlaylistButton"))
            const dialog = openDialog("newPlaylistDialog")
            keyClick("R"); keyClick("o"); keyClick("a"); keyClick("d")
            answer(dialog, "saveButton")
            tryCompare(child("playlistCards"), "count", 2)

            mouseClick(child("newPlaylistButton"))
            tryCompare(dialog, "opened", true)
            keyClick(Qt.Key_Space); keyClick("R"); keyClick("o"); keyClick("a"); keyClick("d")
            mouseClick(findChild(dialog, "saveButton"))
            const alert = openDialog("nameTakenAlert")
            verify(dialog.visible)
            answer(alert, "okButton")
            verify(dialog.visible)
            answer(dialog, "cancelButton")
            compare(playlistNames(), ["My Favorites", "Road"])
        }

        function test_c_removingAPlaylistAsksFirst_data() {
            return [
                { tag: "swipe, cancelled", how: "swipe", button: "cancelButton", removed: false },
                { tag: "swipe, accepted", how: "swipe", button: "acceptButton", removed: true },
                { tag: "Delete key, cancelled", how: "key", button: "cancelButton", removed: false },
                { tag: "Delete key, accepted", how: "key", button: "acceptButton", removed: true },
                { tag: "context menu, accepted", how: "menu", button: "acceptButton", removed: true }
            ]
        }
        function test_c_removingAPlaylistAsksFirst(data) {
            PlaylistProvider.newPlaylist("Spare")
            ThemeProvider.setListView(true)
            const list = child("playlistRows")
            tryCompare(list, "count", 3)
            const spare = row(list, 2)
            compare(spare.name, "Spare")
            if (data.how === "swipe") {
                mouseDrag(spare, spare.width - 20, spare.height / 2, -spare.width * 0.8, 0)
            } else if (data.how === "key") {
                list.forceActiveFocus()
                list.currentIndex = 2
                keyClick(Qt.Key_Delete)
            } else {
                mouseClick(spare, spare.width / 2, spare.height / 2, Qt.RightButton)
                const menu = child("playlistRowMenu")
                tryCompare(menu, "opened", true)
                mouseClick(findChild(menu, "deletePlaylistItem"))
            }
            const confirm = openDialog("confirmRemovePlaylistDialog")
            answer(confirm, data.button)
            tryCompare(list, "count", data.removed ? 2 : 3)
            compare(playlistNames().includes("Spare"), !data.removed)
            if (!data.removed) {
                // The swipe is closed once its transition has ended, a moment after it reaches 0.
                tryCompare(row(list, 2).swipe, "position", 0)
                tryCompare(row(list, 2).swipe, "complete", false)
            }
        }

        function test_d_aSongWithoutPlatformFoundInTheLibraryPlays() {
            PlaylistProvider.newPlaylist("Stored")
            StoredSongs.add("Stored", music("tone00"), "")
            StoredSongs.add("Stored", music("tone01"), "windows")
            StoredSongs.add("Stored", music("tone02"), "linux")
            StoredSongs.add("Stored", music("tone03"), "linux")
            const list = showSongs("Stored")
            tryCompare(list, "count", 4)
            let song = row(list, 0)
            const red = child("playlistSongsView").otherDeviceColor
            verify(!song.isPlayable)
            compare(findChild(song, "title").color, red)
            verify(findChild(row(list, 2), "title").color !== red)

            // Bringing row 2 into view may have scrolled row 0 out under the playing bar.
            song = row(list, 0)
            mouseClick(song)
            tryCompare(PlayerProvider, "isLoading", false)
            compare(PlayerProvider.currentSong.trackName, "tone00")
            compare(PlayerProvider.currentPlaylistName, "Stored")
            tryCompare(song, "isPlayable", true)
            verify(song.isCurrent)
            tryVerify(() => StoredSongs.platformInFile("Stored", music("tone00")) === "linux")
            wait(50)
            const warning = findChild(screen.item, "notPlatformSongDialog")
            verify(!warning || !warning.visible)
        }

        function test_e_aSongFromAnotherDeviceWarnsAndPlays() {
            const song = row(child("playlistSongRows"), 1)
            compare(findChild(song, "title").color, child("playlistSongsView").otherDeviceColor)
            mouseClick(song)
            const dialog = openDialog("notPlatformSongDialog")
            tryCompare(PlayerProvider, "isLoading", false)
            compare(PlayerProvider.currentSong.trackName, "tone01")
            verify(!song.isPlayable)
            answer(dialog, "closeButton")
        }

        function test_f_songsMoveByDragAndByKeys() {
            const list = child("playlistSongRows")
            compare(songTitles(), ["tone00", "tone01", "tone02", "tone03"])
            const handle = findChild(row(list, 0), "dragHandle")
            mouseDrag(handle, handle.width / 2, handle.height / 2, 0, 4 * rowHeight)
            tryVerify(() => songTitles().join() === "tone01,tone02,tone03,tone00", 5000, songTitles().join())

            list.currentIndex = 0
            list.forceActiveFocus()
            keyClick(Qt.Key_Down, Qt.AltModifier)
            tryVerify(() => songTitles().join() === "tone02,tone01,tone03,tone00", 5000, songTitles().join())
            compare(list.currentIndex, 1)
            keyClick(Qt.Key_Up, Qt.AltModifier)
            tryVerify(() => songTitles().join() === "tone01,tone02,tone03,tone00", 5000, songTitles().join())

            mouseClick(child("backButton"))
            tryCompare(PlaylistProvider, "showingPlaylist", false)
            verify(child("playlistRows").visible)
        }

        // A dialog fading out after Escape no longer holds the input: the click that follows at
        // once reaches the page.
        function test_g_aClickAsADialogClosesReachesThePage() {
            mouseClick(child("newPlaylistButton"))
            const dialog = openDialog("newPlaylistDialog")
            keyClick(Qt.Key_Escape)
            verify(dialog.visible, "the dialog is still closing")
            mouseClick(child("section Songs"))
            compare(MenuProvider.selectedItem, "Songs")
        }
    }
}
