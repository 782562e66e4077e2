#!/usr/bin/env bash
# Installs whichever packages of the named groups (from packages.txt) are missing, showing apt's
# progress. Quiet when all are there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(build run)

wanted=()
while read -r group package; do
  case "$group" in ''|'#'*) continue ;; esac
  for g in "${groups[@]}"; do
    [ "$g" = "$group" ] && wanted+=("$package")
  done
done < "$here/packages.txt"

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing ${#missing[@]} missing package(s) of the group(s) ${groups[*]} with apt; on a fresh"
echo "machine this takes a few minutes: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
# -q keeps apt's progress to one line per step, readable in a log as on a terminal.
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
