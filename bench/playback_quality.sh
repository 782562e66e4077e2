#!/bin/sh
# Playback quality on the real engine beside sox's ideal resampling: bench_playback_quality plays
# generated tones through the player page and the audio server into its own PulseAudio null sink and
# records them, playback_quality.py analyses the recordings. ROUNDS (default 2) rounds of 24 plays.
# Needs the bench packages (pulseaudio, pulseaudio-utils, sox, python3-numpy) and a build in ./build.
set -eu
cd "$(dirname "$0")/.."
ROUNDS="${ROUNDS:-2}"
cmake --build build -j2 --target bench_playback_quality >/dev/null
recordings="$(mktemp -d)"
trap 'rm -rf "$recordings"' EXIT
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --no-sandbox" \
  ./build/bench/bench_playback_quality "$recordings" "$ROUNDS"
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
# Debian's own Python, the one python3-numpy is for.
/usr/bin/python3 bench/playback_quality.py "$recordings"
