#!/usr/bin/env bash
# Runs the real app with --holder-stress for STRESS_SECONDS (default 300) under the sanitizers
# (LUMETRA_SANITIZE, default address;undefined; its own build folder, see scripts/build-folder.sh),
# with the runtimes' options and suppressions the test suite gives tst_holderstress, and fails on
# any sanitizer report, a crash, a hang or a file the next launch could not read. STRESS_SEED
# replays a run. Needs the test packages (ffmpeg; pulseaudio and pulseaudio-utils for sound).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export LUMETRA_SANITIZE=${LUMETRA_SANITIZE-address;undefined}
source "$root/scripts/build-folder.sh"
LUMETRA_BUILD_BENCHMARKS=ON bash "$root/scripts/build.sh" holder_stress lumetra tst_holderstress >/dev/null
# The environment CTest gives the test, so that this run and the suite's agree.
environment=()
while IFS= read -r -d '' variable; do environment+=("$variable"); done < <(
  cd "$build" && ctest --show-only=json-v1 -R '^tst_holderstress$' | python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    for prop in test.get("properties", []):
        if prop["name"] == "ENVIRONMENT":
            for variable in prop["value"]:
                sys.stdout.write(variable + "\0")')
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
env "${environment[@]}" "$build/bench/holder_stress" "${STRESS_SECONDS:-300}" ${STRESS_SEED:+"$STRESS_SEED"} || status=$?
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
exit "$status"
