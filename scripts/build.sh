#!/usr/bin/env bash
# Configures and builds Lumetra into build/ (release with debug info) with Ninja; arguments name
# targets (default: everything). LUMETRA_SANITIZE (address;undefined or thread) builds into a folder
# of its own instead (see build-folder.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build-folder.sh"
# A folder configured by another generator cannot be switched in place: start it anew.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$build/CMakeCache.txt"; then
  echo "Replacing $build: it was configured for another generator."
  rm -rf "$build"
fi
# Configure when there is no build yet; afterwards Ninja re-runs CMake itself when a list file changes.
# LUMETRA_BUILD_BENCHMARKS=ON (or OFF) configures again with the benchmarks on (or off); the build
# keeps that choice.
configure=(cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  "-DLUMETRA_SANITIZE=$LUMETRA_SANITIZE")
if [ -n "${LUMETRA_BUILD_BENCHMARKS:-}" ]; then
  "${configure[@]}" -DLUMETRA_BUILD_BENCHMARKS="$LUMETRA_BUILD_BENCHMARKS" >/dev/null
elif [ ! -f "$build/build.ninja" ]; then
  "${configure[@]}" >/dev/null
fi
targets=()
for target in "$@"; do targets+=("$target"); done
cmake --build "$build" --parallel "$(nproc)" ${targets[@]+--target "${targets[@]}"}
