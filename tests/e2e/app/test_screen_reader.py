"""A screen reader walks every screen and dialog: each control it lands on has a name of its own."""

import os
import unittest

from lumetra_session import SessionTestCase, accessibility_faults, make_library, wait_until


class ScreenReader(SessionTestCase):
    session_name = "screen-reader"

    def setUp(self):
        super().setUp()
        self.faults = {}  # fault -> the first screen that showed it

    def read(self, screen):
        """Walks what is on screen now; a fault is told once, with the first screen it was seen on."""
        self.session.screenshot(screen.replace(" ", "-"))
        for fault in accessibility_faults(self.session.window):
            self.faults.setdefault(fault, screen)

    def press(self, name=None, contains=None):
        self.session.click(self.session.control(name, contains))

    def escape_from(self, role, name):
        # A popup takes Escape once it holds the focus, which comes back to it a moment after a
        # dialog above it closed.
        for attempt in range(3):
            self.session.key("Escape")
            try:
                return self.session.gone(role, name, timeout=3)
            except AssertionError:
                if attempt == 2:
                    raise

    def build_library(self):
        s = self.session
        self.press("Add music to your library")
        s.find("push button", "Rescan changed")
        self.read("Music Library dialog")
        self.press("Rescan changed")
        s.find("push button", "Rescan")
        wait_until(lambda: s.find_all(contains="Music files (supported) 4"), what="the estimate's count")
        self.read("scan estimate")
        self.press("Rescan")
        s.find("label", "4 songs")
        self.press("Close")
        s.gone("push button", "Rescan changed")

    def read_sections(self, layout):
        s = self.session
        for section in ("Playing Queue", "Artists", "Albums", "Songs", "Playlists"):
            self.press(section)
            s.find(contains={"Artists": "Ana Sol", "Albums": "Dawn", "Songs": "Morning"}.get(section, section))
            self.read(f"{section} ({layout})")

    def test_every_screen_names_its_controls(self):
        s = self.session
        music = make_library(os.path.join(s.home, "Music", "Library"))

        s.start_app()
        s.find("push button", "Choose Folder")
        self.read("onboarding")
        s.stop_app()

        s.set_preferences(onboardingCompleted_lumetra="true", folderPaths=music)
        s.start_app()
        self.build_library()
        self.read_sections("cards")

        # Pop-ups and dialogs, each opened by pointer and left with Escape: (what opens it, what shows).
        popups = [
            ("Settings", ("list item", "Timer")),
            ("New playlist", ("push button", "Save")),
            ("Sort By", ("menu item", "Duration - ascending")),
            ("Genre", ("menu item", "Jazz")),
            ("Play mode", ("menu item", "Shuffle all")),
            ("Frequency 639 Hz", ("push button", "Done")),
        ]
        for opener, shown in popups:
            with self.subTest(popup=opener):
                self.press(opener)
                s.find(*shown)
                self.read(opener)
                self.escape_from(*shown)

        self.press("Settings")
        self.press("Timer")
        s.find("push button", "Start")
        self.read("timer dialog")
        self.escape_from("push button", "Start")
        self.escape_from("list item", "Timer")

        self.press("Albums")
        self.press(contains="Open album Dawn")
        s.find(contains="Noon")
        self.read("opened album")
        self.press("Artists")
        self.press(contains="Open artist Bo Lune")
        s.find(contains="Midnight")
        self.read("opened artist")

        self.press("Songs")
        self.press("Play Morning by Ana Sol")
        s.find("push button", "Pause")
        self.read("playing bar with a song")
        self.press("Add to playlist")
        s.find("menu item", "Add to...")
        self.read("add to playlist menu")
        s.key("Escape")

        s.click(s.find("text", "Search"))
        s.type("Midn")
        s.key("Return")
        field = s.find("text", "Search songs and artists")
        wait_until(lambda: s.find_all(contains="Midnight", within=field.parent().parent()),
                   what="Midnight among the results")
        self.read("search results")
        self.escape_from("text", "Search songs and artists")

        self.press("Settings")
        self.press("List View")
        s.key("Escape")
        self.read_sections("rows")

        if self.faults:
            self.fail("\n" + "\n".join(f"{screen}: {fault}" for fault, screen in
                                        sorted(self.faults.items(), key=lambda item: item[1])))


if __name__ == "__main__":
    unittest.main()
