import QtQuick
import QtQuick.Controls
import QtTest
import Lumetra

// A user plays a song from the playing queue and seeks in it, heard through the real web engine.
Item {
    width: 1280
    height: 820

    Loader {
        id: screen
        anchors.fill: parent
        sourceComponent: LibraryScreen {}
    }

    TestCase {
        name: "PlayingBarOnTheEngine"
        when: windowShown

        function child(name) {
            tryVerify(() => findChild(screen.item, name) !== null, 5000, name)
            return findChild(screen.item, name)
        }
        // The elapsed label in seconds; 0 for "--:--".
        function elapsedSeconds() {
            const parts = child("elapsedLabel").text.split(":")
            return parts[0] === "--" ? 0 : Number(parts[0]) * 60 + Number(parts[1])
        }

        function test_playPauseAndSeekFromTheBar() {
            LibraryProvider.startBuild(false)
            tryCompare(LibraryProvider, "songCount", 1, 30000)
            tryCompare(PlayerProvider, "isWebViewReady", true, 30000)
            const list = child("queueList")
            tryCompare(list, "count", 1)
            // The build makes its first song current and loads it into the page; click after that.
            tryCompare(PlayerProvider, "hasCurrentSong", true)
            tryCompare(PlayerProvider, "isLoading", false)

            // A new row is shown once the list has laid it out.
            tryVerify(() => list.itemAtIndex(0) !== null && list.itemAtIndex(0).visible)
            mouseClick(list.itemAtIndex(0))
            const play = child("playButton")
            tryCompare(play.Accessible, "name", "Pause", 20000)
            tryVerify(() => elapsedSeconds() >= 2, 10000, "the position advances")

            // Drag the thumb to three quarters of the 20 s track.
            const slider = child("positionSlider")
            const from = slider.leftPadding + slider.visualPosition * slider.availableWidth
            const to = slider.leftPadding + 0.75 * slider.availableWidth
            mouseDrag(slider, from, slider.height / 2, to - from, 0)
            tryVerify(() => elapsedSeconds() >= 14, 5000, "the page seeks")

            mouseClick(play)
            tryCompare(play.Accessible, "name", "Play", 10000)
            const paused = elapsedSeconds()
            wait(1500)
            verify(elapsedSeconds() - paused <= 1, "paused audio stays")
        }
    }
}
