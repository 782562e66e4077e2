"""How long "Open with Lumetra" takes with the app running: a later launch's wall time until it has
handed the file over and ended, and the time from its start until MPRIS reports the file playing.

Runs the real build (./build/lumetra) in a private X session, as the scenarios do. REPS (default 7)
launches, each with a file of its own from outside the library; prints the load average and the
medians. Run: /usr/bin/python3 bench/open_with.py (needs the test packages).
"""

import os
import statistics
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
os.environ.setdefault("LUMETRA_APP", os.path.join(ROOT, "build", "lumetra"))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e", "app"))

from lumetra_session import Session, make_library, make_track, wait_until  # noqa: E402


def loadavg():
    with open("/proc/loadavg") as load:
        return " ".join(load.read().split()[:3])


def main():
    reps = int(os.environ.get("REPS", "7"))
    session = Session("bench-open-with")
    try:
        library = make_library(os.path.join(session.home, "Music", "Library"))
        files = [make_track(os.path.join(session.home, "Downloads", f"Opened {i}.mp3"), f"Opened {i}", "Bench",
                            "Bench", "Pop", i + 1, seconds=20) for i in range(reps)]
        session.set_preferences(onboardingCompleted_lumetra="true", folderPaths=library)
        print(f"load average before: {loadavg()}")
        session.start_app()
        session.find("push button", "Settings")
        handed, playing = [], []
        for i, path in enumerate(files):
            start = time.monotonic()
            launch = session.launch_again(path)
            handed.append(time.monotonic() - start)
            if launch.returncode != 0:
                raise SystemExit(f"the launch ended with {launch.returncode}: {launch.stderr}")
            wait_until(lambda: session.playerctl("metadata", "title") == f"Opened {i}"
                       and session.playerctl("status") == "Playing", interval=0.01, what=f"Opened {i} playing")
            playing.append(time.monotonic() - start)
            time.sleep(0.5)  # past the pause after a start, when a new start is taken
        print(f"load average after: {loadavg()}")
        print(f"later launch ends: median {statistics.median(handed) * 1000:.0f} ms "
              f"(min {min(handed) * 1000:.0f}, max {max(handed) * 1000:.0f}) over {reps}")
        print(f"playing (MPRIS) after the launch starts: median {statistics.median(playing) * 1000:.0f} ms "
              f"(min {min(playing) * 1000:.0f}, max {max(playing) * 1000:.0f}); in order: "
              + ", ".join(f"{seconds * 1000:.0f}" for seconds in playing))
    finally:
        session.close()


if __name__ == "__main__":
    main()
