import QtQuick
import QtQuick.Controls
import QtTest
import Lumetra
import LumetraTest

// The playing bar, the frequency picker and the playing queue on the library screen, over the real
// holders and a scripted player page. The cases run in order and share the run.
Item {
    id: root
    width: 1280
    height: 600

    Loader {
        id: screen
        anchors.fill: parent
        sourceComponent: LibraryScreen {}
    }

    // Stands for any text field of the window.
    TextField {
        id: field
        width: 200
    }

    TestCase {
        name: "PlayingBar"
        when: windowShown

        function child(name) {
            tryVerify(() => findChild(screen.item, name) !== null, 5000, name)
            return findChild(screen.item, name)
        }
        function queueRow(index) {
            const list = child("queueList")
            list.positionViewAtIndex(index, ListView.Contain)
            // A row is shown once the list has laid it out.
            tryVerify(() => list.itemAtIndex(index) !== null && list.itemAtIndex(index).visible, 5000, "row " + index)
            return list.itemAtIndex(index)
        }
        function currentRows() {
            const list = child("queueList")
            const rows = []
            for (let i = 0; i < list.count; ++i) {
                const row = list.itemAtIndex(i)
                if (row && row.isCurrent)
                    rows.push(i)
            }
            return rows
        }
        function queueTitles() {
            const titles = []
            for (let i = 0; i < ListModels.queue.rowCount(); ++i)
                titles.push(queueRow(i).trackName)
            return titles
        }
        // Starts the library song titled `title` and lets the page report that it runs.
        function playTitled(title) {
            const row = queueTitles().indexOf(title)
            verify(row >= 0, title)
            SongActions.playLibrarySong(row)
            tryCompare(PlayerProvider, "isLoading", false)
            compare(PlayerProvider.currentSong.trackName, title)
        }

        function test_a_withoutASongTheControlsRest() {
            verify(!PlayerProvider.hasCurrentSong)
            for (const name of ["previousButton", "playButton", "nextButton"]) {
                const button = child(name)
                verify(!button.enabled, name)
                compare(button.contentItem.opacity, 0.38, name)
            }
            verify(child("noTrackLabel").visible)
            compare(child("noTrackLabel").text, "No track selected")
            verify(!child("likeButton").visible)
            verify(!child("addToPlaylistMenu").visible)
            compare(child("progressBar").item, null)
            compare(child("frequencyButton").text, "639 Hz")

            // Keys do nothing without a song.
            keyClick(Qt.Key_Space)
            compare(Probe.scriptsSent("play()") + Probe.scriptsSent("pause()"), 0)
        }

        function test_b_theBuiltLibraryIsTheQueue() {
            LibraryProvider.startBuild(false)
            tryCompare(LibraryProvider, "songCount", 13, 30000)
            tryCompare(LibraryProvider, "isScanning", false)
            tryCompare(child("queueList"), "count", 13)
            compare(queueRow(0).trackName, "tone00")
            compare(queueRow(12).durationText, "3:25")
        }

        function test_c_playAndPauseFollowThePage() {
            mouseClick(queueRow(1))
            tryCompare(PlayerProvider, "isLoading", false)
            compare(PlayerProvider.currentSong.trackName, "tone01")
            verify(child("progressBar").item !== null)
            const play = child("playButton")
            verify(play.enabled)
            compare(play.contentItem.opacity, 1)

            Probe.postFromPage("running")
            tryCompare(play, "glyph", Icons.pauseCircleFilled)
            compare(play.Accessible.name, "Pause")
            compare(play.ToolTip.text, "Pause (Space)")
            compare(child("nextButton").ToolTip.text, "Next track (Ctrl+Right)")
            compare(child("previousButton").ToolTip.text, "Previous track (Ctrl+Left)")

            Probe.postFromPage("suspended")
            tryCompare(play, "glyph", Icons.playCircleFilled)
            compare(play.Accessible.name, "Play")

            // The keys act as the buttons do.
            const plays = Probe.scriptsSent("play()")
            keyClick(Qt.Key_Space)
            tryVerify(() => Probe.scriptsSent("play()") === plays + 1)
            keyClick(Qt.Key_Right, Qt.ControlModifier)
            tryVerify(() => PlayerProvider.currentSong.trackName === "tone02")
            keyClick(Qt.Key_Left, Qt.ControlModifier)
            tryVerify(() => PlayerProvider.currentSong.trackName === "tone01")

            // A focused text field keeps the keys.
            field.forceActiveFocus()
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Right, Qt.ControlModifier)
            compare(field.text, " ")
            wait(50)
            compare(Probe.scriptsSent("play()"), plays + 1)
            compare(PlayerProvider.currentSong.trackName, "tone01")
            field.focus = false
        }

        function test_c_everyControlHasAName() {
            const controls = child("controlsRow").children
            verify(controls.length >= 7)
            for (let i = 0; i < controls.length; ++i)
                verify(controls[i].Accessible.name.length > 0, String(controls[i]))
            compare(child("frequencyButton").Accessible.name, "Frequency 639 Hz")
        }

        function test_d_theHeartTogglesTheFavourite() {
            const heart = child("likeButton")
            verify(heart.visible)
            verify(child("addToPlaylistMenu").visible)
            compare(heart.glyph, Icons.favoriteBorder)
            compare(heart.Accessible.name, "Add to favorites")
            mouseClick(heart)
            tryCompare(heart, "glyph", Icons.favorite)
            compare(heart.Accessible.name, "Remove from favorites")
            compare(heart.iconColor, AppTheme.accent)
            mouseClick(heart)
            tryCompare(heart, "glyph", Icons.favoriteBorder)
            compare(heart.Accessible.name, "Add to favorites")
        }

        function test_e_playModeMenu_data() {
            return [
                { tag: "repeat one", entry: "playMode Repeat one", mode: 2, glyph: Icons.repeatOne },
                { tag: "repeat all", entry: "playMode Repeat all", mode: 3, glyph: Icons.repeat },
                { tag: "shuffle", entry: "playMode Shuffle all", mode: 1, glyph: Icons.shuffle },
                { tag: "normal", entry: "playMode Normal playback", mode: 0, glyph: Icons.album }
            ]
        }
        function test_e_playModeMenu(data) {
            const button = child("playModeButton")
            const menu = child("playModeMenu")
            mouseClick(button)
            tryCompare(menu, "opened", true) // a click during the opening transition is lost
            compare(menu.currentIndex, PlayerProvider.playMode)
            mouseClick(child(data.entry))
            tryCompare(menu, "visible", false)
            compare(PlayerProvider.playMode, data.mode)
            compare(button.contentItem.glyph, data.glyph)
        }

        function test_f_pickingAFrequencyKeepsTheDialogOpen() {
            mouseClick(child("frequencyButton"))
            const dialog = child("frequenciesDialog")
            tryCompare(dialog, "visible", true)
            const rows = child("frequencyRows")
            compare(rows.count, 11)
            compare(rows.itemAtIndex(0).text, "174 Hz")
            tryCompare(rows, "activeFocus", true)
            compare(rows.currentIndex, 7)
            verify(rows.itemAtIndex(7).selected)

            rows.positionViewAtIndex(10, ListView.Contain) // the window is too low for every row
            mouseClick(rows.itemAtIndex(10))
            tryCompare(child("frequencyButton"), "text", "963 Hz")
            compare(child("frequencyTitle").text, "963 Hz")
            verify(rows.itemAtIndex(10).selected)
            verify(!rows.itemAtIndex(7).selected)
            verify(dialog.visible)

            // Keys move over the rows and pick one; Space picks here rather than playing.
            const toggles = Probe.scriptsSent("play()") + Probe.scriptsSent("pause()")
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Return)
            tryCompare(child("frequencyButton"), "text", "852 Hz")
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Space)
            tryCompare(child("frequencyButton"), "text", "741 Hz")
            wait(50)
            compare(Probe.scriptsSent("play()") + Probe.scriptsSent("pause()"), toggles)

            mouseClick(child("doneButton"))
            tryCompare(dialog, "visible", false)
            PlayerProvider.selectFrequency(7)
            tryCompare(child("frequencyButton"), "text", "639 Hz")
        }

        function test_g_progressLabels_data() {
            return [
                { tag: "start", answer: 0, elapsed: "--:--", remaining: "3:25", value: 0, spoken: "Position 0:00" },
                { tag: "61.7 s", answer: 61.7, elapsed: "1:01", remaining: "2:24", value: 61.7, spoken: "Position 1:02" },
                { tag: "past the end", answer: 240, elapsed: "4:00", remaining: "--:--", value: -1, spoken: "Position 3:25" },
                { tag: "no number keeps the last", answer: "soon", elapsed: "4:00", remaining: "--:--", value: -1,
                  spoken: "Position 3:25" }
            ]
        }
        function test_g_progressLabels(data) {
            if (PlayerProvider.currentSong.trackName !== "zlong")
                playTitled("zlong")
            Probe.answerScript("position()", data.answer)
            const slider = child("positionSlider")
            tryCompare(child("elapsedLabel"), "text", data.elapsed)
            compare(child("remainingLabel").text, data.remaining)
            verify(slider.enabled)
            // -1: at the end of the slider.
            compare(slider.value, data.value < 0 ? slider.to : data.value)
            verify(slider.to > 205 && slider.to < 206)
            compare(slider.Accessible.name, data.spoken)
        }

        function test_h_inShuffleOnlyTheHighlightMoves() {
            const order = queueTitles()
            PlayerProvider.setPlayMode(1) // starts a random song
            tryCompare(PlayerProvider, "isLoading", false)
            for (let step = 0; step < 3; ++step) {
                const current = PlayerProvider.currentIndex
                tryVerify(() => currentRows().length === 1 && currentRows()[0] === current, 2000, "step " + step)
                compare(queueTitles(), order)
                PlayerProvider.playNext()
                tryCompare(PlayerProvider, "isLoading", false)
            }
            PlayerProvider.setPlayMode(0)
        }

        function test_i_aSongFromAnotherDeviceCannotBeStartedFromTheQueue() {
            for (let row = 0; PlaylistProvider.selectedPlaylistName !== "Elsewhere"; ++row)
                PlaylistProvider.showPlaylistAt(row)
            PlaylistActions.tryToPlay(1)
            tryCompare(PlayerProvider, "currentPlaylistName", "Elsewhere")
            tryCompare(child("queueList"), "count", 2)
            const other = queueRow(0)
            compare(other.trackName, "tone00")
            verify(!other.enabled)
            verify(queueRow(1).isCurrent)
            mouseClick(other)
            wait(100)
            compare(PlayerProvider.currentSong.trackName, "tone01")
            PlaylistProvider.hidePlaylist()
        }

        function test_k_theAddMenuListsThePlaylists() {
            mouseClick(child("addToPlaylistMenu"))
            const menu = child("addToPlaylistEntries")
            tryCompare(menu, "opened", true)
            compare(menu.count, 2)
            compare(menu.itemAt(0).text, "Add to...")
            compare(menu.itemAt(1).text, "Elsewhere")
            mouseClick(menu.itemAt(1))
            tryCompare(menu, "visible", false)
            for (let row = 0; PlaylistProvider.selectedPlaylistName !== "Elsewhere"; ++row)
                PlaylistProvider.showPlaylistAt(row)
            tryCompare(ListModels.playlistSongs, "count", 3)
            PlaylistProvider.hidePlaylist()
        }

        function test_l_theAddMenuMakesTheFirstPlaylist() {
            // Without a playlist of the user's, the menu offers to make one.
            for (let row = 0; row < ListModels.playlists.count; ++row) {
                PlaylistProvider.showPlaylistAt(row)
                if (PlaylistProvider.selectedPlaylistName === "Elsewhere") {
                    PlaylistProvider.hidePlaylist()
                    PlaylistProvider.removePlaylistAt(row)
                    break
                }
            }
            mouseClick(child("addToPlaylistMenu"))
            const menu = child("addToPlaylistEntries")
            tryCompare(menu, "opened", true)
            compare(menu.itemAt(1).text, "New Playlist")
            mouseClick(menu.itemAt(1))
            const dialog = child("newPlaylistDialog")
            tryCompare(dialog, "opened", true)
            const field = findChild(dialog, "playlistNameField")
            tryCompare(field, "activeFocus", true)
            verify(!findChild(dialog, "saveButton").enabled)
            keyClick(Qt.Key_R)
            keyClick(Qt.Key_O)
            mouseClick(findChild(dialog, "saveButton"))
            tryCompare(dialog, "visible", false)
            for (let row = 0; PlaylistProvider.selectedPlaylistName !== "ro"; ++row)
                PlaylistProvider.showPlaylistAt(row)
            tryCompare(ListModels.playlistSongs, "count", 1)
            PlaylistProvider.hidePlaylist()
        }

        function test_j_theQueueFollowsTheSongOnlyWhileAudioRuns() {
            // Back to the library as the queue, its sixth song playing.
            SongActions.playLibrarySong(5)
            tryCompare(PlayerProvider, "isLoading", false)
            const list = child("queueList")
            tryCompare(list, "count", 13)
            const top = list.originY + 5 * 56
            list.contentY = list.originY
            Probe.postFromPage("running")
            tryVerify(() => Math.abs(list.contentY - top) < 1, 4000, "the playing row reaches the top")

            // Scrolled away by hand while audio runs: the next change brings it back.
            list.contentY = list.originY
            PlayerProvider.selectFrequency(8)
            tryVerify(() => Math.abs(list.contentY - top) < 1, 4000, "back at the top")

            // Paused: changes leave the list where the user put it.
            Probe.postFromPage("suspended")
            tryCompare(PlayerProvider, "isPlaying", false)
            wait(50)
            list.contentY = list.originY
            PlayerProvider.selectFrequency(7)
            wait(2500)
            compare(list.contentY, list.originY)
        }

        // The volume needs no song: its keys, the wheel, the slider and the mute button all move
        // the one stored volume, and the page hears each change on the curve.
        function test_m_theVolumeControl() {
            const slider = child("volumeSlider")
            const mute = child("muteButton")
            compare(PlayerProvider.volume, 100)
            compare(slider.value, 100)
            compare(mute.glyph, Icons.volumeUp)
            compare(mute.Accessible.name, "Mute")
            compare(slider.Accessible.name, "Volume")
            compare(slider.ToolTip.text, "Volume 100 % (Ctrl+Up, Ctrl+Down)")
            verify(slider.activeFocusOnTab)

            // Ctrl+Up and Ctrl+Down step by 5 %, within 0 to 100.
            keyClick(Qt.Key_Up, Qt.ControlModifier)
            compare(PlayerProvider.volume, 100)
            for (let i = 0; i < 10; ++i)
                keyClick(Qt.Key_Down, Qt.ControlModifier)
            compare(PlayerProvider.volume, 50)
            compare(slider.value, 50)
            compare(slider.ToolTip.text, "Volume 50 % (Ctrl+Up, Ctrl+Down)")
            tryVerify(() => Probe.scriptsSent("gain(0.125);") === 1)
            compare(Probe.storedPreference("volume"), 50)

            // A wheel notch over the control is a step; a touchpad's half notches add up to one.
            mouseWheel(slider, slider.width / 2, slider.height / 2, 0, -120)
            compare(PlayerProvider.volume, 45)
            compare(mute.glyph, Icons.volumeDown)
            mouseWheel(mute, mute.width / 2, mute.height / 2, 0, 60)
            compare(PlayerProvider.volume, 45)
            mouseWheel(mute, mute.width / 2, mute.height / 2, 0, 60)
            compare(PlayerProvider.volume, 50)

            // A click on the slider's track sets the volume there.
            const handle = slider.handle.width
            mouseClick(slider, slider.leftPadding + handle / 2 + (slider.availableWidth - handle) * 0.2, slider.height / 2)
            verify(Math.abs(PlayerProvider.volume - 20) <= 1, String(PlayerProvider.volume))
            const before = PlayerProvider.volume

            // Muted, with its own icon, then back at the volume it had.
            mouseClick(mute)
            compare(PlayerProvider.volume, 0)
            compare(slider.value, 0)
            compare(mute.glyph, Icons.volumeOff)
            compare(mute.Accessible.name, "Unmute")
            tryVerify(() => Probe.scriptsSent("gain(0.0);") === 1)
            mouseClick(mute)
            compare(PlayerProvider.volume, before)
            compare(mute.Accessible.name, "Mute")

            // The focused slider moves with the arrows.
            slider.forceActiveFocus()
            keyClick(Qt.Key_Right)
            compare(PlayerProvider.volume, before + 1)
            slider.focus = false
            PlayerProvider.setVolume(100)
        }
    }
}
