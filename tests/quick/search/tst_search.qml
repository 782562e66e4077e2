import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Lumetra

// The search box and the search page on the library screen, over the real holders and files. The
// stored term lives for the whole run, so each case starts from a term of its own.
Item {
    width: 1280
    height: 700

    Loader {
        id: screen
        anchors.fill: parent
        sourceComponent: LibraryScreen {}
    }

    TestCase {
        name: "Search"
        when: windowShown

        function child(parent, name) {
            tryVerify(() => findChild(parent, name) !== null, 5000, name)
            return findChild(parent, name)
        }
        function box() { return child(screen.item, "searchField") }
        function page() { return child(screen.item, "searchPageLoader").item }
        function query() { return child(page().contentItem, "queryField") }
        function body() { return child(page().contentItem, "searchBody").item }

        function type(text) {
            for (const character of text)
                keyClick(character)
        }
        function submitInBox(text) {
            box().forceActiveFocus()
            box().selectAll()
            if (text.length > 0)
                type(text)
            else
                keyClick(Qt.Key_Delete)
            keyClick(Qt.Key_Return)
            tryVerify(() => page() !== null && page().opened, 5000, "the page opens")
        }
        function retype(text) {
            query().selectAll()
            keyClick(Qt.Key_Delete)
            type(text)
        }
        function closePage() {
            if (page() === null)
                return
            keyClick(Qt.Key_Escape)
            tryVerify(() => page() === null, 5000, "the page ends")
        }
        // What the list layout shows, row by row: "Artists", "artist Abba", "Songs", "song say hello".
        function shown() {
            const results = body()
            if (results === null)
                return []
            if (results.objectName !== "searchList")
                return [results.objectName === "" ? "No results" : results.objectName]
            const rows = []
            for (let i = 0; i < results.count; ++i) {
                results.positionViewAtIndex(i, ListView.Contain)
                tryVerify(() => results.itemAtIndex(i) !== null, 5000, "row " + i)
                const row = results.itemAtIndex(i)
                rows.push(row.objectName.startsWith("foundArtist") ? "artist " + row.artistName
                          : row.objectName.startsWith("foundSong") ? "song " + row.trackName
                          : row.text)
            }
            return rows
        }

        function initTestCase() {
            LibraryProvider.startBuild(false)
            tryCompare(LibraryProvider, "songCount", 4, 30000)
            tryCompare(LibraryProvider, "isScanning", false)
            ThemeProvider.setListView(true)
        }
        function cleanup() {
            closePage()
            ThemeProvider.setListView(true)
        }

        function test_a_queries_data() {
            return [
                { tag: "capitals find small letters", query: "HELLO", submit: false,
                  rows: ["Artists", "artist Hellogoodbye", "Songs", "song Hello World", "song say hello"] },
                { tag: "blanks around are ignored", query: "  yellow ", submit: false,
                  rows: ["Artists", "artist Yellowcard", "Songs", "song Yellow Submarine"] },
                { tag: "blanks inside count", query: "low s", submit: false,
                  rows: ["Songs", "song Yellow Submarine"] },
                { tag: "no title by its artist's name", query: "abba", submit: false,
                  rows: ["Artists", "artist Abba"] },
                { tag: "3 characters while typing", query: "hel", submit: false, rows: [] },
                { tag: "3 characters submitted", query: "hel", submit: true,
                  rows: ["Artists", "artist Hellogoodbye", "Songs", "song Hello World", "song say hello"] },
                { tag: "no match", query: "zzzz", submit: false, rows: ["No results"] },
            ]
        }
        function test_a_queries(data) {
            submitInBox("start")
            retype(data.query)
            if (data.submit)
                keyClick(Qt.Key_Return)
            compare(shown(), data.rows)
        }

        function test_b_theBoxOpensThePageWithTheTerm_data() {
            return [
                { tag: "shorter beginning keeps the stored term", first: "yellow sub", then: "yel",
                  opened: "yellow sub" },
                { tag: "other text, trimmed", first: "yellow sub", then: "  night ", opened: "night" },
                { tag: "empty box keeps the stored term", first: "quiet", then: "", opened: "quiet" },
            ]
        }
        function test_b_theBoxOpensThePageWithTheTerm(data) {
            submitInBox(data.first)
            closePage()
            submitInBox(data.then)
            compare(query().text, data.opened)
            compare(box().text, data.then, "the box keeps its text")
        }

        // Clearing empties the query and the page; the stored term stays for the next opening.
        function test_c_clearEmptiesTheQuery() {
            submitInBox("yellow")
            verify(shown().length > 0)
            mouseClick(child(page().contentItem, "clearButton"))
            compare(query().text, "")
            compare(body(), null)
            verify(query().activeFocus)
            closePage()
            submitInBox("yel")
            compare(query().text, "yellow")
        }

        // The delegate of `view` named `name`, once shown.
        function delegateNamed(view, name) {
            for (let i = 0; i < view.count; ++i) {
                view.positionViewAtIndex(i, ListView.Contain)
                tryVerify(() => view.itemAtIndex(i) !== null, 5000, "row " + i)
                const item = view.itemAtIndex(i)
                if (item.objectName === name) {
                    tryVerify(() => item.visible && item.width > 0, 5000, name)
                    return item
                }
            }
            fail("no " + name)
        }

        // Over "hello": the artist Hellogoodbye, then the songs Hello World and say hello.
        function test_d_actions_data() {
            return [
                { tag: "song row plays and closes", list: true, view: "searchList", target: "foundSong 0",
                  played: "Hello World" },
                { tag: "song card plays and closes", list: false, view: "songStrip", target: "songCard 1",
                  played: "say hello" },
                { tag: "Play next keeps the page", list: true, view: "searchList", target: "foundSong 0",
                  button: "playNextButton", queuedNext: "Hello World" },
                { tag: "artist row opens the artist", list: true, view: "searchList", target: "foundArtist 0",
                  artist: "Hellogoodbye" },
                { tag: "artist card opens the artist", list: false, view: "artistStrip", target: "artistCard 0",
                  artist: "Hellogoodbye" },
            ]
        }
        function test_d_actions(data) {
            ThemeProvider.setListView(data.list)
            MenuProvider.setSelectedItem("Playing Queue")
            LibraryProvider.stopShowingArtistSongs()
            submitInBox("say hello")
            retype("hello")
            const view = data.list ? body() : child(body(), data.view)
            const target = delegateNamed(view, data.target)
            // A row's buttons are made as the pointer comes to it.
            if (data.button)
                mouseMove(target)
            mouseClick(data.button ? child(target, data.button) : target)

            if (data.queuedNext) {
                wait(50)
                verify(page().opened)
                compare(MenuProvider.selectedItem, "Playing Queue")
                PlayerProvider.playNext()
                tryCompare(PlayerProvider.currentSong, "trackName", data.queuedNext)
                return
            }
            tryVerify(() => page() === null, 5000, "the page ends")
            if (data.artist) {
                compare(MenuProvider.selectedItem, "Artists")
                compare(LibraryProvider.showingArtistSongs, true)
                compare(LibraryProvider.selectedArtistName, data.artist)
            } else {
                tryVerify(() => PlayerProvider.currentSong.trackName === data.played, 5000, data.played)
            }
        }

        function test_e_keys() {
            box().focus = false
            keyClick(Qt.Key_F, Qt.ControlModifier)
            verify(box().activeFocus, "Ctrl+F reaches the box")
            submitInBox("yellow")
            keyClick(Qt.Key_Escape)
            tryVerify(() => page() === null, 5000, "Escape ends the page")
        }
    }
}
