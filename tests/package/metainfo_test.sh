#!/usr/bin/env bash
# The game as a software centre lists it, once installed as a distribution
# installs it (below /usr): its metainfo is valid AppStream, its newest
# release is the newest entry of debian/changelog, and the catalog composed
# of the installed files holds the game alone, with its icon.
# Usage: metainfo_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build_dir="$1"
source_dir="$2"
here="$(dirname "${BASH_SOURCE[0]}")"
. "$here/appstream.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
DESTDIR="$work/root" cmake --install "$build_dir" --prefix /usr >/dev/null
metainfo="$work/root/usr/share/metainfo/$APPSTREAM_ID.metainfo.xml"

failed=0
expect_valid_metainfo "$metainfo" || failed=1
expect_release_of_changelog "$metainfo" "$source_dir/debian/changelog" || failed=1
expect_composed_listing "$work/root" "$work/catalog" || failed=1
exit "$failed"
