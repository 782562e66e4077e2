"""Open with Lumetra: a later launch hands a file from outside the library to the running window,
which plays it; the audio server serves that file for that run only, and nothing beside it."""

import http.client
import os
import unittest
import urllib.parse

from lumetra_session import SessionTestCase, evaluate_in_page, free_port, make_library, make_track, wait_until


def track_url_for(url, path):
    """The URL of `path` on the server that answered `url`, encoded as the player encodes it."""
    return url.rsplit("/", 1)[0] + "/" + urllib.parse.quote(path, safe="-_.!~*'()")


def status_of(url):
    parts = urllib.parse.urlsplit(url)
    connection = http.client.HTTPConnection(parts.hostname, parts.port, timeout=10)
    try:
        connection.request("GET", parts.path, headers={"Range": "bytes=0-0"})
        return connection.getresponse().status
    finally:
        connection.close()


class OpenWith(SessionTestCase):
    session_name = "open-with"

    def played_url(self, port, path):
        """The URL the page fetches the current track from, once it is that of `path`."""
        wanted = urllib.parse.quote(path, safe="-_.!~*'()")
        return wait_until(lambda: (lambda url: url if url and url.endswith("/" + wanted) else None)(
            evaluate_in_page(port, "track ? track.url : ''")), what=f"the page to fetch {path}")

    def test_a_later_launch_plays_a_file_from_elsewhere(self):
        s = self.session
        library = make_library(os.path.join(s.home, "Music", "Library"))
        elsewhere = os.path.join(s.home, "Downloads")
        gift = make_track(os.path.join(elsewhere, "Gift #1.mp3"), "Gift", "Di Present", "Found", "Pop", 1, seconds=30)
        beside = make_track(os.path.join(elsewhere, "Beside.mp3"), "Beside", "Di Present", "Found", "Pop", 2)
        later = make_track(os.path.join(s.home, "Later", "Later.mp3"), "Later", "Lu Next", "Next", "Pop", 1, seconds=30)
        s.set_preferences(onboardingCompleted_lumetra="true", folderPaths=library)
        port = free_port()
        s.start_app(QTWEBENGINE_REMOTE_DEBUGGING=f"127.0.0.1:{port}")
        s.find("push button", "Settings")

        with self.step("a later launch with a file hands it over and ends"):
            launch = s.launch_again(os.path.relpath(gift, os.getcwd()), os.path.join(elsewhere, "missing.mp3"))
            self.assertEqual(launch.returncode, 0, launch.stderr)
            self.assertIn(f"Cannot open {os.path.join(elsewhere, 'missing.mp3')}: no such file", launch.stderr)

        with self.step("the running window plays it"):
            wait_until(lambda: s.playerctl("metadata", "title") == "Gift", what="MPRIS to name the opened song")
            wait_until(lambda: s.playerctl("status") == "Playing", what="MPRIS to report it playing")
            s.find(contains="Gift")  # the playing bar shows it
            s.screenshot("opened")

        with self.step("the audio server serves that file and nothing beside it"):
            url = self.played_url(port, gift)
            self.assertEqual(status_of(url), 206)
            for path in (beside, elsewhere, gift + "/../Beside.mp3", os.path.join(elsewhere, ".", "..", "Later", "Later.mp3")):
                self.assertEqual(status_of(track_url_for(url, path)), 403, path)
            self.assertEqual(status_of(url.replace("%23", "%2523")), 403)

        with self.step("the banner offers once to add its folder, and goes with Not now"):
            banner = s.find(contains=f"Add the folder {elsewhere} to your library")
            self.assertEqual(banner.role, "alert")
            s.click(s.find("push button", "Not now"))
            s.gone(contains=f"Add the folder {elsewhere}")

        with self.step("the next run serves it no more"):
            s.stop_app()
            port = free_port()
            s.start_app(QTWEBENGINE_REMOTE_DEBUGGING=f"127.0.0.1:{port}")
            s.find("push button", "Settings")
            launch = s.launch_again(later)
            self.assertEqual(launch.returncode, 0, launch.stderr)
            wait_until(lambda: s.playerctl("metadata", "title") == "Later", what="MPRIS to name the next opened song")
            url = self.played_url(port, later)
            self.assertEqual(status_of(url), 206)
            self.assertEqual(status_of(track_url_for(url, gift)), 403)


if __name__ == "__main__":
    unittest.main()
