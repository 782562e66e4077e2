"""Keyboard alone: from launch to a playing song with Tab, arrows, Enter and Space, every focused
control showing a visible focus mark."""

import os
import time
import unittest

from lumetra_session import TRACKS, SessionTestCase, changed_pixels, make_library, wait_until

MAX_TABS = 40


class KeyboardOnly(SessionTestCase):
    session_name = "keyboard"

    def setUp(self):
        super().setUp()
        self.unmarked = set()  # controls that took the focus without showing it
        self.focus = None

    def focused(self):
        nodes = [node for node in self.session.window.walk() if node.has_state("focused")]
        return nodes[-1] if nodes else None

    def settled_shot(self, region):
        """A screenshot once the region stops changing (a focus mark may fade in); at most 2 s."""
        s = self.session
        shot = s.screenshot()
        deadline = time.monotonic() + 2
        while time.monotonic() < deadline:
            time.sleep(0.15)
            again = s.screenshot()
            if again.region(*region) == shot.region(*region):
                return again
            shot = again
        return shot

    def press(self, key):
        """One key; when it moves the focus, the newly focused control must look different."""
        s = self.session
        before = s.screenshot()
        previous = self.focus
        s.key(key)
        try:
            self.focus = wait_until(lambda: (lambda now: now if now and (
                previous is None or now.acc != previous.acc or now.name != previous.name) else None)(self.focused()),
                timeout=2, what="the focus to move")
        except AssertionError:
            return self.focus  # the key acted without moving the focus
        region = self.focus.extents()
        after = self.settled_shot(region)
        # The control that lost the focus may share an edge with this one: a mark is more than that.
        if changed_pixels(before.region(*region), after.region(*region)) < 12:
            self.unmarked.add(repr(self.focus))
        return self.focus

    def playing_bar_labels(self):
        bar_top = self.session.find("push button", "Next track").extents()[1] - 20
        return [label.name for label in self.session.find_all("label") if label.extents()[1] >= bar_top]

    def tab_to(self, name=None, predicate=None, key="Tab"):
        visited = []
        for _ in range(MAX_TABS):
            node = self.focus
            if node and (node.name == name if name is not None else predicate(node)):
                return node
            visited.append(repr(node))
            self.press(key)
        self.fail(f"{key} never reached {name or 'the wanted control'}; it went over {', '.join(visited)}")

    def test_launch_to_playing_song_by_keyboard(self):
        s = self.session
        music = make_library(os.path.join(s.home, "Music", "Library"))
        s.set_preferences(onboardingCompleted_lumetra="true", folderPaths=music)
        s.start_app()
        s.find("push button", "Add music to your library")
        s.move_pointer_away()

        with self.step("the library is built from the Music Library dialog"):
            self.tab_to("Add music to your library")
            self.press("space")
            s.find("push button", "Rescan changed")
            self.tab_to("Rescan changed")
            self.press("space")
            s.find("dialog", "Rescan Library")
            self.tab_to("Rescan")
            self.press("space")
            s.find("label", "4 songs")
            self.tab_to("Close")
            self.press("space")
            s.gone("push button", "Rescan changed")
        with self.step("a song card is played from the Songs section"):
            self.tab_to("Songs")
            self.press("space")
            s.find(contains="Play Morning")
            grid = self.tab_to(predicate=lambda node: node.role == "list" and node.name == "Songs")
            cards = sorted((card for card in grid.children() if card.role == "list item"),
                           key=lambda card: card.extents()[1::-1])
            second = cards[1].name[len("Play "):].split(" by ")[0]
            self.press("Right")
            self.press("Return")
            s.find("push button", "Pause")
            s.screenshot("playing")
            wait_until(lambda: second in self.playing_bar_labels(), what=f"{second}, the second card, playing")

        with self.step("in the list layout, chosen in the settings drawer, a row is played"):
            self.tab_to("Settings")
            self.press("space")
            self.tab_to("Dark Mode")
            self.tab_to("List View", key="Down")
            self.press("space")
            self.press("Escape")
            s.gone("list item", "List View")
            titles = sorted(track[1] for track in TRACKS)
            # The list hands the focus to its current row.
            self.tab_to(predicate=lambda node: node.role == "list item" and node.name.startswith(titles[0]))
            self.tab_to(predicate=lambda node: node.name.startswith(titles[2]), key="Down")
            self.press("Return")
            wait_until(lambda: titles[2] in self.playing_bar_labels(), what=f"{titles[2]}, the third row, playing")
            s.screenshot("playing-a-row")

        self.assertEqual(set(), self.unmarked, "controls focused without a visible mark")


if __name__ == "__main__":
    unittest.main()
