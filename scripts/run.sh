#!/usr/bin/env bash
# Installs what is missing, builds and starts Lumetra; without a display it runs on a virtual one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build-folder.sh"
"$root/scripts/install-deps.sh" build run headless
"$root/scripts/build.sh" lumetra
app="$build/lumetra"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Lumetra on a virtual display (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1400x900x24" "$app" "$@"
fi
exec "$app" "$@"
