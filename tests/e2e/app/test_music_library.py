"""The Music Library dialog: a folder added through the real picker, a rescan, a folder removed."""

import os
import unittest

from lumetra_session import TRACKS, SessionTestCase, make_library, wait_until

EXTRA_TRACKS = [
    ("Rain.mp3", "Rain", "Cy Nimbus", "Weather", "Ambient", 1),
    ("Storm.flac", "Storm", "Cy Nimbus", "Weather", "Ambient", 2),
]


class MusicLibrary(SessionTestCase):
    session_name = "music-library"

    def songs_shown(self):
        return sorted(node.name.split(" by ")[0][len("Play "):] for node in self.session.find_all(contains="Play ")
                      if node.name.startswith("Play ") and " by " in node.name)

    def confirm_estimate(self, title, confirm, supported):
        s = self.session
        s.find("dialog", title)
        wait_until(lambda: s.find_all("label", f"Music files (supported) {supported}"),
                   what=f"{supported} supported files in the estimate")
        s.screenshot(title.replace(" ", "-").lower())
        s.click(s.find("push button", confirm))
        s.gone("dialog", title)

    def test_add_rescan_and_remove_folders(self):
        s = self.session
        first = make_library(os.path.join(s.home, "Music", "Library"))
        extra = make_library(os.path.join(s.home, "Elsewhere", "Extra"), EXTRA_TRACKS)
        s.set_preferences(onboardingCompleted_lumetra="true", folderPaths=first)
        first_titles = sorted(track[1] for track in TRACKS)
        extra_titles = sorted(track[1] for track in EXTRA_TRACKS)

        s.start_app()
        with self.step("a rescan builds the listed folder"):
            s.click(s.find("push button", "Add music to your library"))
            s.click(s.find("push button", "Rescan changed"))
            self.confirm_estimate("Rescan Library", "Rescan", len(TRACKS))
            s.find("label", f"{len(TRACKS)} songs")

        with self.step("a second folder is added through the picker by its typed path"):
            s.click(s.find("push button", "Add folder"))
            s.find("dialog", "Choose your music folder")
            s.key("ctrl+l")
            path_field = s.find("text", "Folder path")
            wait_until(lambda: path_field.has_state("focused"), what="the path field to take the keys")
            s.type(extra)
            s.key("Return")
            wait_until(lambda: s.find_all("list", "Folders in Extra"), what="the picker to show the typed folder")
            s.click(s.find("push button", "Open"))
            self.confirm_estimate("Scan Summary", "Add to library", len(EXTRA_TRACKS))
            s.find("label", f"{len(TRACKS) + len(EXTRA_TRACKS)} songs")
            s.find("list item", extra)
            s.screenshot("two-folders")
            s.click(s.find("push button", "Close"))
            # A modal dialog takes the clicks until it has gone.
            s.gone("dialog", "Music Library")
            s.click(s.find("push button", "Songs"))
            wait_until(lambda: self.songs_shown() == sorted(first_titles + extra_titles),
                       what="the songs of both folders")

        with self.step("removing a folder takes its songs away"):
            s.click(s.find("push button", "Settings"))
            s.click(s.control("Library"))
            s.click(s.find("push button", f"Remove folder {first}"))
            s.gone("list item", first)
            s.find("label", f"{len(EXTRA_TRACKS)} songs")
            s.click(s.find("push button", "Close"))
            wait_until(lambda: self.songs_shown() == extra_titles, what="only the added folder's songs")
            s.screenshot("one-folder-left")


if __name__ == "__main__":
    unittest.main()
