#!/usr/bin/env bash
# Installs what is missing, builds and runs every test with CTest, then prints a summary.
# LUMETRA_SANITIZE=address;undefined (or thread) builds into a folder of its own and runs the suite
# under those sanitizers; the tests' CMake list gives their runtimes options and suppressions.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build-folder.sh"
"$root/scripts/install-deps.sh" build run headless test
"$root/scripts/build.sh"
cd "$build"
export QT_QPA_PLATFORM=offscreen
set +e
ctest --output-on-failure --timeout 600 -j "$(nproc)"
status=$?
set -e
if [ $status -eq 0 ]; then echo "All tests passed."; else echo "Some tests FAILED (see above)."; fi
exit $status
