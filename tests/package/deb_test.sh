#!/usr/bin/env bash
# Builds the .deb with tools/package in a build of its own, with the tests and
# benchmarks configured too, and checks what a user would get from it.
# Usage: deb_test.sh SOURCE_DIR VERSION
set -euo pipefail
source_dir="$1"
version="$2"
. "$(dirname "${BASH_SOURCE[0]}")/tree.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
maintainer="Package Test <package-test@example.org>"

if ! "$source_dir/tools/package" "$work/build" -DBUILD_TESTING=ON -DBLOCKHOP_BENCH=ON \
    -DBLOCKHOP_MAINTAINER="$maintainer" >"$work/package.log"; then
    cat "$work/package.log"
    exit 1
fi
deb="$(tail -n 1 "$work/package.log")"

failed=0
expect_field() {
    local actual
    actual="$(dpkg-deb --field "$deb" "$1")"
    if [ "$actual" != "$2" ]; then
        echo "$1 is '$actual', expected '$2'" >&2
        failed=1
    fi
}
expect_field Package blockhop
expect_field Version "$version"
expect_field Section games
expect_field Maintainer "$maintainer"

# The package that holds the Allegro 5.2 library the game links here: its name
# differs between releases (liballegro5.2 on Debian 12, liballegro5.2t64 on 13).
# ldd names it below /lib, which dpkg knows only by its real path below /usr/lib.
allegro_runtime() {
    local library
    library="$(ldd "$1" | awk '$1 == "liballegro.so.5.2" { print $3 }')"
    [ -n "$library" ] && dpkg-query --search "$(readlink -f "$library")" | sed -n '1s/:.*//p'
}

depends_on() {
    grep -Eq "(^|, )${1//./\\.}( |,|$)" <<<"$depends"
}

depends="$(dpkg-deb --field "$deb" Depends)"
runtime="$(allegro_runtime "$work/build/blockhop")" || runtime=""
echo "Depends: $depends"
echo "Allegro runtime here: ${runtime:-none found}"
if [ -z "$runtime" ] || ! depends_on "$runtime" || ! depends_on libc6; then
    echo "Depends does not name the Allegro 5.2 runtime ${runtime:-(none found)} and libc" >&2
    failed=1
fi
if grep -Eq -- '-dev( |,|$)' <<<"$depends"; then
    echo "Depends names a development package" >&2
    failed=1
fi

dpkg-deb --extract "$deb" "$work/root"
expect_installed_tree "$work/root/usr" || failed=1
if ! file "$work/root/usr/bin/blockhop" | grep -q ', stripped'; then
    echo "the packaged binary is not stripped" >&2
    failed=1
fi
exit "$failed"
