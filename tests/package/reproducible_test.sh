#!/usr/bin/env bash
# The package is reproducible: two clones of the source's last commit, in
# folders of different names and depths and packaged at different times,
# give byte-identical .deb files. Only committed work is cloned, so changes
# not yet committed play no part. A source that is no git work tree cannot be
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

# Clones the source into $1 and prints the path of the .deb that
# tools/package builds there.
package_clone() {
    local clone="$1"
    git clone --quiet "$source_dir" "$clone"
    if ! env -u SOURCE_DATE_EPOCH "$clone/tools/package" >"$work/package.log" 2>&1; then
        cat "$work/package.log" >&2
        return 1
    fi
    tail -n 1 "$work/package.log"
}

first="$(package_clone "$work/first/blockhop")"
# Any time taken from the clock, to the second, would now differ.
sleep 2
second="$(package_clone "$work/second/elsewhere/game")"
if ! cmp "$first" "$second"; then
    echo "the two packages differ; their contents (< first, > second):" >&2
    diff <(dpkg-deb --contents "$first") <(dpkg-deb --contents "$second") >&2 || true
    diff <(dpkg-deb --info "$first") <(dpkg-deb --info "$second") >&2 || true
    exit 1
fi
echo "identical: $(basename "$first"), $(sha256sum <"$first" | cut -d' ' -f1)"
