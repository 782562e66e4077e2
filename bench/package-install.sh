#!/usr/bin/env bash
# Installs the package that scripts/package.sh left in dist/ into a fresh Debian 12 minbase chroot,
# as a user would with apt; starts Lumetra there on a virtual display until it shows the onboarding
# window (a screenshot and the window's title over xdotool); checks `lumetra --version`; removes the
# package and checks that none of its files is left. Prints how many packages and megabytes the
# install pulled in. Not in CI: it takes a few minutes and needs the package mirror.
#
# Environment: LUMETRA_MIRROR (default http://deb.debian.org/debian); LUMETRA_NO_RECOMMENDS=1
# installs with --no-install-recommends, to show that the Depends alone run the app;
# LUMETRA_KEEP_CHROOT=1 keeps the chroot in dist/chroot for a look afterwards (the next run starts
# it anew).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" package test
mirror=${LUMETRA_MIRROR:-http://deb.debian.org/debian}
dist="$root/dist"
deb=$(find "$dist" -maxdepth 1 -name 'lumetra_*.deb' | sort | tail -n 1)
[ -n "$deb" ] || { echo "No package in $dist: run bash scripts/package.sh first." >&2; exit 1; }
chroot="$dist/chroot"
log="$dist/package-install.log"
shot="$dist/package-install.png"
display=:87

say() { echo "$*" | tee -a "$log"; }
# A command, not a function: started in the background, its process id is the program's own.
inside=(chroot "$chroot" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8)

installed_packages() {
  # shellcheck disable=SC2016 # dpkg-query's own field syntax
  "${inside[@]}" dpkg-query -W -f '${Package}\n' | sort
}
unmount_all() {
  # Deepest first; a lazy unmount for what a straggling process still holds.
  { findmnt -rn -o TARGET | grep "^$chroot/" || true; } | sort -r | while read -r target; do
    umount "$target" 2>/dev/null || umount -l "$target"
  done
}
# Every process running in the chroot is this script's: Xvfb, Lumetra and the web engine's.
chroot_pids() {
  local process
  for process in /proc/[0-9]*; do
    [ "$(readlink "$process/root" 2>/dev/null)" = "$chroot" ] && echo "${process#/proc/}"
  done
  return 0
}
# Ends what runs in the chroot and unmounts what is mounted in it; false when a mount stays.
stop_chroot() {
  local pids signal
  for signal in TERM KILL; do
    pids=$(chroot_pids)
    [ -n "$pids" ] || break
    # shellcheck disable=SC2086 # one id a word
    kill -s "$signal" $pids 2>/dev/null || true
    sleep 2
  done
  unmount_all
  ! findmnt -rn -o TARGET | grep -q "^$chroot/"
}
cleanup() {
  [ -d "$chroot" ] || return 0
  if ! stop_chroot; then
    echo "Left $chroot in place: something is still mounted in it." >&2
  elif [ "${LUMETRA_KEEP_CHROOT:-}" != 1 ]; then
    rm -rf --one-file-system "$chroot"
  fi
}
trap cleanup EXIT

if [ -d "$chroot" ]; then
  stop_chroot || { echo "Cannot clear the last run's $chroot: something is still mounted in it." >&2; exit 1; }
  rm -rf --one-file-system "$chroot"
fi
: > "$log"
say "Package: $(basename "$deb"), load average $(cut -d' ' -f1-3 /proc/loadavg)"

start=$SECONDS
debootstrap --variant=minbase bookworm "$chroot" "$mirror" > "$dist/debootstrap.log" 2>&1 \
  || { tail -n 20 "$dist/debootstrap.log" >&2; exit 1; }
say "debootstrap (minbase, bookworm): $((SECONDS - start)) s"
# The same suites as an installed Debian 12, so the libraries match the ones the package built on.
rm -f "$chroot/etc/apt/sources.list"
cat > "$chroot/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: ${mirror%/debian}/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
mount -t proc proc "$chroot/proc"
mount -t sysfs -o ro sysfs "$chroot/sys"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$chroot/dev/pts"
mount -t tmpfs -o mode=1777 tmpfs "$chroot/dev/shm"
"${inside[@]}" apt-get update -q > /dev/null

before=$(installed_packages)
cp "$deb" "$chroot/tmp/"
# What the Depends alone pull in, without the Recommends that apt adds by default: the packages'
# addresses and sizes, without fetching them.
"${inside[@]}" apt-get install -qq --print-uris --no-install-recommends "/tmp/$(basename "$deb")" \
  | awk '$1 ~ /^\x27/ { count++; bytes += $3 } END { printf "%d packages, %.0f MB\n", count, bytes / 1e6 }' > "$dist/depends-only.txt"
say "without Recommends apt would fetch $(cat "$dist/depends-only.txt") (new and updated)"
install_options=(-y -q)
recommends="with Recommends, as apt does by default"
if [ "${LUMETRA_NO_RECOMMENDS:-}" = 1 ]; then
  install_options+=(--no-install-recommends)
  recommends="without Recommends"
fi
start=$SECONDS
"${inside[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install "${install_options[@]}" "/tmp/$(basename "$deb")" > "$dist/apt-install.log" 2>&1 \
  || { tail -n 30 "$dist/apt-install.log" >&2; exit 1; }
after=$(installed_packages)
pulled=$(comm -13 <(echo "$before") <(echo "$after") | wc -l)
say "apt install ($recommends): $((SECONDS - start)) s, $pulled packages installed (lumetra and $((pulled - 1)) it pulled in)"
say "apt: $(grep -E '^(Need to get|After this operation)' "$dist/apt-install.log" | tr '\n' ' ')"
"${inside[@]}" dpkg-query -L lumetra | sort > "$dist/lumetra-files.txt"

version=$("${inside[@]}" lumetra --version)
say "lumetra --version: $version"
expected="Lumetra $(dpkg-deb -f "$deb" Version | cut -d- -f1)"
[ "$version" = "$expected" ] || { echo "lumetra --version printed \"$version\", not \"$expected\"." >&2; exit 1; }

# The virtual display comes after the count: it is this test's, not the package's. Xvfb listens on
# the abstract socket too, so the host's xdotool reaches it from outside the chroot.
"${inside[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends xvfb > /dev/null
mkdir -p "$chroot/tmp/fb" "$chroot/tmp/runtime"
chmod 700 "$chroot/tmp/runtime"
"${inside[@]}" Xvfb "$display" -screen 0 1280x860x24 -fbdir /tmp/fb -nolisten tcp > "$dist/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry > /dev/null 2>&1 && break; sleep 0.2; done
# Not another server that already had the number.
kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start on $display:" >&2; cat "$dist/xvfb.log" >&2; exit 1; }
"${inside[@]}" env DISPLAY="$display" XDG_RUNTIME_DIR=/tmp/runtime lumetra > "$dist/lumetra-console.log" 2>&1 &
app=$!

app_log="$chroot/root/.local/share/Lumetra/logs/app.log"
for _ in $(seq 120); do
  grep -q ' Route: /onboarding$' "$app_log" 2>/dev/null && break
  kill -0 "$app" 2>/dev/null || { cat "$dist/lumetra-console.log" >&2; exit 1; }
  sleep 0.5
done
grep -q ' Route: /onboarding$' "$app_log" || { echo "No onboarding route within 60 s." >&2; exit 1; }
window=
for _ in $(seq 40); do
  window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n 1 || true)
  [ -z "$window" ] || break
  sleep 0.5
done
[ -n "$window" ] || { echo "Lumetra shows no window." >&2; exit 1; }
title=$(xdotool getwindowname "$window")
say "window: \"$title\", $(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')"
[ "$title" = Lumetra ] || { echo "The window is titled \"$title\", not Lumetra." >&2; exit 1; }
sleep 3 # the first frames of the onboarding page
python3 - "$chroot/tmp/fb/Xvfb_screen0" "$shot" "$root/tests/e2e/app" <<'EOF'
import sys
sys.path.insert(0, sys.argv[3])
from lumetra_session import Screenshot
with open(sys.argv[1], "rb") as xwd:
    Screenshot.from_xwd(xwd.read()).save_png(sys.argv[2])
EOF
say "screenshot: $shot"
kill "$app"
wait "$app" || true
cp "$app_log" "$dist/lumetra-app.log"

"${inside[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q lumetra > "$dist/apt-remove.log" 2>&1
left=()
while read -r path; do
  [ "$path" != /. ] || continue
  if [ -d "$chroot$path" ]; then
    # A folder others share (/usr/bin) stays; one that was the package's alone must go.
    "${inside[@]}" dpkg-query -S "$path" > /dev/null 2>&1 || left+=("$path/")
  elif [ -e "$chroot$path" ] || [ -L "$chroot$path" ]; then
    left+=("$path")
  fi
done < "$dist/lumetra-files.txt"
if [ ${#left[@]} -gt 0 ]; then
  say "apt remove left ${#left[@]} of the package's files: ${left[*]}"
  exit 1
fi
say "apt remove lumetra: none of its $(wc -l < "$dist/lumetra-files.txt") files and folders left"
say "Done; load average $(cut -d' ' -f1-3 /proc/loadavg)."
