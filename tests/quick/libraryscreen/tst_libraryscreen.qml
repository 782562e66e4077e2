import QtQuick
import QtQuick.Controls
import QtTest
import Lumetra
import LumetraTest

// The library screen, its dialogs and its drawer, on the real holders over real files. The cases
// run in order and share the run, as one session of a user.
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
        name: "LibraryScreen"
        when: windowShown

        // Waits for it: the drawer and the dialogs are made when first opened.
        function child(name) {
            tryVerify(() => findChild(screen.item, name) !== null, 5000, name)
            return findChild(screen.item, name)
        }
        // The popup drawn on top at the centre of `popup`.
        function topmostAt(popup) {
            const overlay = popup.parent
            return overlay.childAt(popup.x + popup.width / 2, popup.y + popup.height / 2)
        }
        function frame() { wait(50) }

        function test_a_firstFrameOpensTheLibraryDialogThenTheRatePrompt() {
            const library = child("editLibraryDialog")
            const rate = child("rateDialog")
            tryCompare(library, "opened", true)
            tryCompare(rate, "opened", true)
            compare(topmostAt(rate), rate.contentItem.parent)
            verify(!findChild(rate, "rateButton").enabled) // no rating link in this build

            mouseClick(findChild(rate, "laterButton"))
            tryCompare(rate, "visible", false)
            mouseClick(findChild(library, "closeButton"))
            tryCompare(library, "visible", false)

            // Rebuilding the screen shows neither again in this run.
            mouseClick(child("section Songs"))
            frame()
            verify(!rate.visible)
            verify(!library.visible)
        }

        function test_b_emptyLibraryOffersToAddMusic() {
            const add = child("addMusicButton")
            tryCompare(add, "visible", true) // once the stored library has loaded, empty
            verify(!child("libraryLoading").visible)
            compare(add.Accessible.name, "Add music to your library")
            mouseClick(add)
            const library = child("editLibraryDialog")
            tryCompare(library, "opened", true)
            compare(findChild(library, "libraryStatus").text, "0 songs")
            verify(!findChild(library, "rescanButton").enabled)
            compare(findChild(library, "rescanButton").Accessible.description, "Unavailable until a folder is added")
            verify(findChild(library, "foldersList").children.length > 0)
        }

        function test_c_addingAFolderBuildsTheLibrary() {
            const library = child("editLibraryDialog")
            verify(library.opened)
            const music = Probe.makeMusicFolder("music", 2)
            verify(music !== "")

            // Cancelling the summary adds nothing.
            const summary = findChild(library, "addFolderSummary")
            mouseClick(findChild(library, "addFolderButton"))
            tryCompare(summary, "opened", true)
            mouseClick(findChild(summary, "cancelButton"))
            tryCompare(summary, "visible", false)
            compare(LibraryProvider.folderPaths.length, 0)
            verify(!LibraryProvider.isScanning)

            mouseClick(findChild(library, "addFolderButton"))
            tryCompare(summary, "opened", true)
            tryCompare(findChild(summary, "count Music files (supported)"), "text", "2")
            mouseClick(findChild(summary, "confirmButton"))
            tryCompare(summary, "visible", false)
            compare(LibraryProvider.folderPaths, [music])
            tryCompare(LibraryProvider, "songCount", 2, 30000)
            tryCompare(LibraryProvider, "isScanning", false)
            tryCompare(LibraryProvider, "libraryLoaded", true)
            tryCompare(findChild(library, "libraryStatus"), "text", "2 songs")
            verify(!child("addMusicButton").visible)
            compare(findChild(library, "rescanButton").Accessible.description, "")

            // The recorded counts show at once for the same folders.
            const rescan = findChild(library, "rescanSummary")
            mouseClick(findChild(library, "rescanButton"))
            tryCompare(rescan, "opened", true)
            compare(findChild(rescan, "count Files (all)").text, "2")
            compare(findChild(rescan, "count Music files (supported)").text, "2")
            mouseClick(findChild(rescan, "cancelButton"))
            tryCompare(rescan, "visible", false)

            // Removing the last folder empties the library at once.
            const row = findChild(library, "folderRows").itemAtIndex(0)
            compare(row.Accessible.name, music)
            mouseClick(findChild(row, "removeFolderButton"))
            compare(LibraryProvider.folderPaths.length, 0)
            tryCompare(findChild(library, "libraryStatus"), "text", "0 songs")
            // Removing the last folder asks for this dialog, which is open already.
            tryCompare(LibraryProvider, "showLibraryDialog", false)
            verify(library.opened)
            mouseClick(findChild(library, "closeButton"))
            tryCompare(library, "visible", false)
        }

        function test_d_logoAndTitle() {
            mouseClick(child("section Albums"))
            compare(MenuProvider.selectedItem, "Albums")
            mouseClick(child("logoButton"))
            compare(MenuProvider.selectedItem, "Playing Queue")
            compare(screen.item.objectName, "libraryScreen")

            PlayerProvider.selectFrequency(8)
            compare(child("frequencyTitle").text, "741 Hz")
            PlayerProvider.selectFrequency(7)
            compare(child("frequencyTitle").text, "639 Hz")
        }

        function openDrawer() {
            mouseClick(child("settingsButton"))
            const drawer = child("settingsDrawer")
            tryCompare(drawer, "position", 1)
            return drawer
        }

        function test_e_drawerSwitchesAreStored() {
            const drawer = openDrawer()
            mouseClick(findChild(drawer, "darkModeSwitch"))
            compare(ThemeProvider.isDarkMode, false)
            compare(Probe.storedPreference("isDarkmode"), false)
            mouseClick(findChild(drawer, "listViewSwitch"))
            compare(ThemeProvider.isListView, true)
            compare(Probe.storedPreference("isListView"), true)
            mouseClick(findChild(drawer, "darkModeSwitch"))
            compare(Probe.storedPreference("isDarkmode"), true)

            compare(findChild(drawer, "versionLine").text, "v1.0.0")
            verify(!findChild(drawer, "link Support").enabled)
            verify(findChild(drawer, "link Privacy").Accessible.description.indexOf("LUMETRA_SITE_BASE") >= 0)
        }

        // Each mode is one click away, is stored, and the entry names the one in force.
        function test_e_levelingModeIsChosenInTheDrawer() {
            const drawer = child("settingsDrawer")
            tryCompare(drawer, "position", 1)
            const entry = findChild(drawer, "volumeLevelingEntry")
            const menu = findChild(drawer, "volumeLevelingMenu")
            compare(entry.subtitle, "Off")
            for (const [name, mode] of [["Album", 2], ["Track", 1], ["Off", 0]]) {
                mouseClick(entry)
                tryCompare(menu, "opened", true)
                compare(menu.itemAt(mode).text, name)
                mouseClick(menu.itemAt(mode))
                tryCompare(menu, "visible", false)
                compare(PlayerProvider.levelingMode, mode)
                compare(entry.subtitle, name)
                compare(Probe.storedPreference("volumeLeveling"), mode)
                for (let i = 0; i < 3; ++i)
                    compare(menu.itemAt(i).checked, i === mode, name + " " + i)
            }
            verify(drawer.opened)
        }

        function test_f_refreshMetadataWithoutAFolderOnlyCloses() {
            const drawer = child("settingsDrawer")
            tryCompare(drawer, "position", 1)
            mouseClick(findChild(drawer, "refreshMetadataEntry"))
            tryCompare(drawer, "position", 0)
            frame()
            verify(!findChild(drawer, "refreshSummary").visible)
            verify(!LibraryProvider.isScanning)
        }

        function test_g_sleepTimerStopsPlayback() {
            const drawer = openDrawer()
            const dialog = findChild(drawer, "timerDialog")
            mouseClick(findChild(drawer, "timerEntry"))
            tryCompare(dialog, "opened", true)
            const field = findChild(dialog, "minutesField")
            tryCompare(field, "activeFocus", true)

            // Enter with nothing typed keeps the dialog open; the field takes three digits at most.
            keyClick(Qt.Key_Return)
            verify(dialog.opened)
            keyClick(Qt.Key_1); keyClick(Qt.Key_2); keyClick(Qt.Key_3); keyClick(Qt.Key_4)
            compare(field.text, "123")
            field.text = "1"

            const stopsBefore = Probe.scriptsSent("stopAll()")
            mouseClick(findChild(dialog, "startButton"))
            tryCompare(dialog, "visible", false)
            verify(TimerProvider.isActive)
            tryVerify(() => findChild(drawer, "timeLeft") !== null)
            tryCompare(TimerProvider, "isActive", false, 5000)
            compare(TimerProvider.timeLeftText, "0:00")
            tryVerify(() => Probe.scriptsSent("stopAll()") === stopsBefore + 1)
            tryVerify(() => findChild(drawer, "timeLeft") === null)
        }

        // What covers the window's left edge, where neither the drawer nor a dialog lies.
        function dimLayer() {
            const overlay = screen.Overlay.overlay
            return overlay.childAt(4, overlay.height / 2)
        }
        function verifyDark(layer) {
            verify(layer !== null)
            verify(layer.color.hslLightness < 0.2, "dim layer " + layer.color)
            verify(layer.color.a >= 0.4 && layer.color.a <= 0.7, "dim layer " + layer.color)
        }

        function test_h_modalPopupsDarkenTheWindow_data() {
            return [{ tag: "dark", dark: true }, { tag: "light", dark: false }]
        }
        function test_h_modalPopupsDarkenTheWindow(data) {
            const drawer = child("settingsDrawer")
            drawer.close()
            tryCompare(drawer, "visible", false) // closed for good: a closing drawer takes the next click
            ThemeProvider.setDarkMode(data.dark)

            openDrawer()
            const behindDrawer = dimLayer()
            verifyDark(behindDrawer)
            const dialog = findChild(drawer, "timerDialog")
            mouseClick(findChild(drawer, "timerEntry"))
            tryCompare(dialog, "opened", true)
            verify(dimLayer() !== behindDrawer)
            verifyDark(dimLayer())

            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            drawer.close()
            tryCompare(drawer, "visible", false)
            ThemeProvider.setDarkMode(true)
        }
    }
}
