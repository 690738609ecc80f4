#!/usr/bin/env bash
# The packages are reproducible: two clones of the source's last commit, in
# folders of different names and depths and packaged at different times,
# give byte-identical .deb files of the game and of its debug symbols, and
# the same source package. The second is built without the tests that the
# first runs, which shows that they leave nothing in the packages. Only
# committed work is cloned, so changes not yet committed play no part. A source that is no git work tree cannot be
# cloned, and the test is skipped (status 77).
# Usage: reproducible_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"

if ! git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "skipped: $source_dir is no git work tree"
    exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Clones the source into $1 and prints the folder where tools/package, given
# the dpkg-buildpackage options after $1, writes the packages there.
package_clone() {
    local clone="$1"
    shift
    git clone --quiet "$source_dir" "$clone"
    if ! env -u SOURCE_DATE_EPOCH "$clone/tools/package" "$clone/build/package" "$@" \
        >"$work/package.log" 2>&1; then
        cat "$work/package.log" >&2
        return 1
    fi
    dirname "$(tail -n 1 "$work/package.log")"
}

# Fails when the file $3 differs between the folders $1 and $2, and shows
# how, for a package, when it does.
expect_identical() {
    local first="$1/$3" second="$2/$3"
    cmp "$first" "$second" && return 0
    if [[ "$3" == *.deb ]]; then
        echo "$3 differs; its contents (< first, > second):" >&2
        diff <(dpkg-deb --contents "$first") <(dpkg-deb --contents "$second") >&2 || true
        diff <(dpkg-deb --info "$first") <(dpkg-deb --info "$second") >&2 || true
    fi
    return 1
}

first="$(package_clone "$work/first/blockhop")"
# Any time taken from the clock, to the second, would now differ.
sleep 2
second="$(DEB_BUILD_OPTIONS=nocheck package_clone "$work/second/elsewhere/game" -Pnocheck)"
failed=0
for package in "$first"/blockhop_*.deb "$first"/blockhop-dbgsym_*.deb \
    "$first"/blockhop_*.dsc "$first"/blockhop_*.tar.*; do
    name="$(basename "$package")"
    if expect_identical "$first" "$second" "$name"; then
        echo "identical: $name, $(sha256sum <"$package" | cut -d' ' -f1)"
    else
        failed=1
    fi
done
exit "$failed"
