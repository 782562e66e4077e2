#!/bin/sh
# Kills the real app with SIGKILL KILLS times (default 200) at random moments while it saves
# playlists, preferences, the metadata cache, the artwork caches and the library database, and
# checks the files after every kill. Needs a build in ./build and the test packages (ffmpeg).
set -eu
cd "$(dirname "$0")/.."
LUMETRA_BUILD_BENCHMARKS=ON bash scripts/build.sh kill_loop lumetra >/dev/null
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
./build/bench/kill_loop "${KILLS:-200}" || status=$?
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
exit "$status"
