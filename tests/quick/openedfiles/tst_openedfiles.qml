import QtQuick
import QtQuick.Controls
import QtTest
import Lumetra
import LumetraTest

// Drops from the file manager, as Qt Quick delivers them, and the banner they may bring.
Item {
    id: window
    width: 1000
    height: 700

    OpenedFilesLayer {
        id: layer
        anchors.fill: parent
    }

TestCase {
    name: "OpenedFiles"
    when: windowShown

    function child(name) {
        const found = findChild(window, name)
        verify(found, name)
        return found
    }
    function drop(paths) {
        compare(Probe.dropFromOutside(layer, paths.map(path => "file://" + encodeURI(path))), Qt.CopyAction)
    }
    function button(name) {
        const found = child(name)
        verify(found.visible, name)
        return found
    }

    function test_1_droppedFolderIsAddedAfterItsEstimate() {
        const folder = Probe.makeMusicFolder("dropped folder", 2)
        verify(folder !== "")
        drop([folder])
        const summary = child("droppedFolderSummary")
        tryVerify(() => summary.opened)
        compare(summary.folders, [folder])
        compare(LibraryProvider.folderPaths.indexOf(folder), -1) // nothing before it is confirmed
        tryCompare(findChild(summary, "count Music files (supported)"), "text", "2", 10000)
        mouseClick(findChild(summary, "confirmButton"))
        tryVerify(() => LibraryProvider.folderPaths.indexOf(folder) >= 0)
        tryCompare(LibraryProvider, "songCount", 2, 30000)
    }

    function test_2_droppedFilePlaysAndItsFolderIsOfferedOnce() {
        const folder = Probe.makeMusicFolder("elsewhere", 3)
        const first = folder + "/tone0.mp3"
        drop([first])
        tryCompare(PlayerProvider, "currentSongPath", first, 10000)
        // Dropped while a start is under way: it waits its turn rather than being lost. The
        // first start ends first, or its end would let go of the hold.
        tryVerify(() => !PlayerProvider.isLoading)
        Probe.holdPlayerBusy(true)
        drop([folder + "/tone1.mp3"])
        wait(300)
        compare(PlayerProvider.currentSongPath, first)
        Probe.holdPlayerBusy(false)
        tryCompare(PlayerProvider, "currentSongPath", folder + "/tone1.mp3", 10000)
        compare(PlayerProvider.currentPlaylistName, "Opened Files")
        const banner = child("openedFilesBanner")
        tryVerify(() => banner.visible)
        compare(banner.Accessible.role, Accessible.AlertMessage)
        verify(banner.Accessible.name.indexOf(folder) >= 0, banner.Accessible.name)
        verify(button("addOfferedFolderButton").enabled)

        // Keyboard: Escape on the banner's buttons says "Not now".
        button("dismissBannerButton").forceActiveFocus()
        keyClick(Qt.Key_Escape)
        tryVerify(() => !banner.visible)
        compare(FileOpener.offeredFolder, "")

        // The same folder is not offered again in this run.
        drop([folder + "/tone2.mp3"])
        tryCompare(PlayerProvider, "currentSongPath", folder + "/tone2.mp3", 10000)
        wait(100)
        verify(!banner.visible)
    }

    function test_3_offerLeadsToTheEstimate() {
        const folder = Probe.makeMusicFolder("offered", 1)
        drop([folder + "/tone0.mp3"])
        const banner = child("openedFilesBanner")
        tryVerify(() => banner.visible)
        mouseClick(button("addOfferedFolderButton"))
        const summary = child("droppedFolderSummary")
        tryVerify(() => summary.opened)
        compare(summary.folders, [folder])
        verify(!banner.visible)
        mouseClick(findChild(summary, "cancelButton"))
        tryVerify(() => !summary.visible) // its exit done, it no longer holds the input
        compare(LibraryProvider.folderPaths.indexOf(folder), -1)
    }

    // Nothing dropped goes unmentioned: a second folder, a missing file.
    function test_4_whatCannotPlayIsTold() {
        const folder = Probe.makeMusicFolder("mixed", 0)
        const second = Probe.makeMusicFolder("second", 0)
        drop([folder, second, folder + "/missing.mp3"])
        const summary = child("droppedFolderSummary")
        tryVerify(() => summary.opened)
        compare(summary.folders, [folder])
        mouseClick(findChild(summary, "cancelButton"))
        tryVerify(() => !summary.visible)
        const banner = child("openedFilesBanner")
        tryVerify(() => banner.visible)
        compare(FileOpener.offeredFolder, "")
        const text = child("bannerText").text
        verify(text.indexOf("Drop one folder at a time: " + second + " not added") >= 0, text)
        verify(text.indexOf(folder + "/missing.mp3: no such file") >= 0, text)
        mouseClick(button("dismissBannerButton"))
        tryVerify(() => !banner.visible)
    }
}
}
