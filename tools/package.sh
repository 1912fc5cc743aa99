#!/usr/bin/env bash
# Build the Debian package corvana_VERSION_amd64.deb in the top folder: the
# release build, its desktop entry and metadata checked, then CPack.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh" desktop-file-utils appstream dpkg-dev
desktop-file-validate "$top/packaging/corvana.desktop"
appstreamcli validate --no-net "$top/build/packaging/made/it.corvana.corvana.metainfo.xml"
staging="$top/build/package"
(cd "$top/build" && cpack -G DEB -B "$staging")
deb=$(ls "$staging"/corvana_*_amd64.deb)
cp "$deb" "$top/"
echo "$top/$(basename "$deb")"
