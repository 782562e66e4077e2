#!/bin/sh
# Playback quality on the real engine beside sox's ideal resampling: bench_playback_quality plays
# generated tones through the player page and the audio server into its own PulseAudio null sink and
# records them, playback_quality.py analyses the recordings. ROUNDS (default 2) rounds of 24 plays.
# BUSY=ui or BUSY=page keeps the application's main thread or the page's busy for 200 ms of every
# 500 ms while the tones play.
# Needs the bench packages (pulseaudio, pulseaudio-utils, sox, python3-numpy) and a build in ./build.
set -eu
cd "$(dirname "$0")/.."
ROUNDS="${ROUNDS:-2}"
BUSY="${BUSY:-}"
LUMETRA_BUILD_BENCHMARKS=ON bash scripts/build.sh bench_playback_quality >/dev/null
recordings="$(mktemp -d)"
trap 'rm -rf "$recordings"' EXIT
# On a virtual machine the host may take CPU time from it, which no load average shows.
steal() { awk '/^cpu /{print $9}' /proc/stat; }
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
steal_before="$(steal)"
started="$(date +%s)"
QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --no-sandbox" \
  ./build/bench/bench_playback_quality "$recordings" "$ROUNDS" $BUSY
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
echo "CPU time taken by the host meanwhile: $(( ($(steal) - steal_before) * 1000 / $(getconf CLK_TCK) )) ms in $(( $(date +%s) - started )) s"
# Debian's own Python, the one python3-numpy is for.
/usr/bin/python3 bench/playback_quality.py "$recordings"
