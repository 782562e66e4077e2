#!/bin/sh
# Playback quality on the real engine beside sox's ideal resampling: bench_playback_quality plays
# generated tones through the player page and the audio server into its own PulseAudio null sink and
# records them, playback_quality.py analyses the recordings. ROUNDS (default 4) rounds of 24 plays.
# BUSY=ui or BUSY=page keeps the application's main thread or the page's busy for 200 ms of every
# 500 ms while the tones play; BUSY=build builds the app from a copy of the tree, again and again,
# with BUSY_JOBS (default 3) jobs on the same cores as the run, until the tones are played.
# Needs the bench packages (pulseaudio, pulseaudio-utils, sox, python3-numpy) and a build in ./build.
set -eu
cd "$(dirname "$0")/.."
ROUNDS="${ROUNDS:-4}"
BUSY="${BUSY:-}"
LUMETRA_BUILD_BENCHMARKS=ON bash scripts/build.sh bench_playback_quality >/dev/null
recordings="$(mktemp -d)"
builder=""
stop_builder() {
  if [ -n "$builder" ]; then
    kill -- "-$builder" 2>/dev/null || true
    wait "$builder" 2>/dev/null || true
    builder=""
  fi
}
trap 'stop_builder; rm -rf "$recordings"' EXIT
if [ "$BUSY" = build ]; then
  BUSY=""
  mkdir "$recordings/tree"
  git archive HEAD | tar -x -C "$recordings/tree"
  cmake -S "$recordings/tree" -B "$recordings/tree/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  # Its own session, so that the build's every process ends with it.
  setsid sh -c 'while :; do
      cmake --build "$1/build" --parallel "$2" --target lumetra >/dev/null 2>&1
      cmake --build "$1/build" --target clean >/dev/null 2>&1
    done' builder "$recordings/tree" "${BUSY_JOBS:-3}" &
  builder=$!
  echo "beside a build of the app with ${BUSY_JOBS:-3} jobs"
fi
# On a virtual machine the host may take CPU time from it, which no load average shows.
steal() { awk '/^cpu /{print $9}' /proc/stat; }
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
steal_before="$(steal)"
started="$(date +%s)"
QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --no-sandbox" \
  ./build/bench/bench_playback_quality "$recordings" "$ROUNDS" $BUSY
stop_builder
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
echo "CPU time taken by the host meanwhile: $(( ($(steal) - steal_before) * 1000 / $(getconf CLK_TCK) )) ms in $(( $(date +%s) - started )) s"
# Debian's own Python, the one python3-numpy is for.
/usr/bin/python3 bench/playback_quality.py "$recordings"
