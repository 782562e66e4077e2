#!/usr/bin/env bash
# Builds the Debian package into dist/ (dpkg-buildpackage, binary only, unsigned) and checks it with
# lintian and appstreamcli. The build runs in a copy of the tree under dist/, because
# dpkg-buildpackage writes its results beside the source folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" build run package

dist="$root/dist"
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
stage="$dist/stage"
rm -rf "$stage"
mkdir -p "$stage/lumetra"
# The files git knows, as they are in the work tree (committed or not), and none of its build folders.
git -C "$root" ls-files -z --cached --others --exclude-standard \
  | (cd "$root" && tar --null --files-from=- --create) | tar --extract --directory "$stage/lumetra"

DEB_BUILD_OPTIONS="nocheck parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}"
export DEB_BUILD_OPTIONS
(cd "$stage/lumetra" && dpkg-buildpackage -us -uc -b)

arch=$(dpkg-architecture -qDEB_HOST_ARCH)
changes="lumetra_${version}_${arch}.changes"
for file in $(sed -n '/^Files:/,/^[^ ]/s/^ .* \([^ ]*\)$/\1/p' "$stage/$changes") "$changes"; do
  mv "$stage/$file" "$dist/"
done
rm -rf "$stage"

deb="$dist/lumetra_${version}_${arch}.deb"
echo "Built $deb"
# Every tag down to the pedantic ones, and the overridden ones (O:) after their reasons; then the
# same run without them decides: no errors or warnings.
echo "lintian:"
lintian --display-info --pedantic --show-overrides "$dist/$changes" || true
lintian --display-info --pedantic --fail-on error,warning "$dist/$changes" > /dev/null
echo "lintian: no errors or warnings."

metainfo=$(mktemp -d)
trap 'rm -rf "$metainfo"' EXIT
dpkg-deb --fsys-tarfile "$deb" | tar --extract --directory "$metainfo" ./usr/share/metainfo
appstreamcli validate --no-net "$metainfo"/usr/share/metainfo/*.metainfo.xml
