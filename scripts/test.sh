#!/usr/bin/env bash
# Installs what is missing, builds and runs every test with CTest, then prints a summary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" build run headless test
"$root/scripts/build.sh"
cd "$root/build"
export QT_QPA_PLATFORM=offscreen
set +e
ctest --output-on-failure --timeout 600 -j "$(nproc)"
status=$?
set -e
if [ $status -eq 0 ]; then echo "All tests passed."; else echo "Some tests FAILED (see above)."; fi
exit $status
