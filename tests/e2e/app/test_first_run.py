"""A newcomer's first run: onboarding with the real folder picker, a song played, and a relaunch."""

import os
import unittest

from lumetra_session import TRACKS, SessionTestCase, make_library, wait_until


class FirstRun(SessionTestCase):
    session_name = "first-run"

    def elapsed_text(self):
        """The position label at the start of the progress bar."""
        s = self.session
        progress = next((node for node in s.find_all("slider") if node.name != "Volume"), None)
        if progress is None:
            return None
        slider_x, slider_y, _, slider_height = progress.extents()
        beside = [label for label in s.find_all("label")
                  if label.extents()[0] < slider_x and abs(label.center()[1] - (slider_y + slider_height // 2)) < 12]
        return beside[-1].name if beside else None

    def now_playing(self):
        s = self.session
        bar_top = s.find("push button", "Previous track").extents()[1] - 20
        titles = {track[1] for track in TRACKS}
        return next((label.name for label in s.find_all("label")
                     if label.name in titles and label.extents()[1] >= bar_top), None)

    def song_cards(self):
        return sorted(node.name for node in self.session.find_all(contains="Play ")
                      if node.name.startswith("Play ") and " by " in node.name)

    def test_onboarding_to_a_played_song_and_back(self):
        s = self.session
        music = os.path.join(s.home, "Music")
        make_library(os.path.join(music, "Library"))

        s.start_app()
        with self.step("the picker opens in the Music folder"):
            s.click(s.find("push button", "Choose Folder"))
            s.find("dialog", "Choose your music folder")
            path_field = s.find("text", "Folder path")
            wait_until(lambda: path_field.text() == music, what=f"the path field to show {music}")
            s.screenshot("picker")
        with self.step("the library folder is reached by keyboard"):
            s.type("Lib")
            s.key("Return")
            wait_until(lambda: path_field.text() == os.path.join(music, "Library"),
                       what="the path field to show the library folder")
            s.click(s.find("push button", "Open"))
            s.gone("dialog", "Choose your music folder")
        with self.step("the library step is done with its song count"):
            s.find("label", "Status: done")
            s.find(contains=f"Done: {len(TRACKS)} songs")
            s.screenshot("library-step-done")
        with self.step("artwork is skipped and the app opens"):
            s.click(s.find("push button", "Skip"))
            s.find("label", "Status: skipped")
            s.click(s.find("push button", "Continue to App"))
            s.click(s.find("push button", "Songs"))
            expected = sorted(f"Play {title} by {artist}" for _, title, artist, *_ in TRACKS)
            wait_until(lambda: self.song_cards() == expected, what=f"the song cards {expected}")
            s.screenshot("songs")
        with self.step("a song plays"):
            s.click(s.control("Play Morning by Ana Sol"))
            s.find("push button", "Pause")
            first = wait_until(self.elapsed_text, what="the position label")
            wait_until(lambda: (self.elapsed_text() or "") > first, timeout=10,
                       what=f"the position label to pass {first}")
            playing = self.now_playing()
            self.assertIsNotNone(playing)
            s.screenshot("playing")
        with self.step("the window's close button quits"):
            s.close_window()
            self.assertEqual(0, s.wait_app_exit())

        s.start_app()
        with self.step("the relaunch goes straight to the library"):
            s.find("push button", "Songs")
            self.assertFalse(s.find_all("push button", "Choose Folder"))
            wait_until(lambda: self.now_playing() == playing, what=f"{playing} restored in the playing bar")
            s.click(s.find("push button", "Songs"))
            wait_until(lambda: self.song_cards() == expected, what="the same song cards")
            s.screenshot("relaunched")


if __name__ == "__main__":
    unittest.main()
