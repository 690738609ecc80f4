#!/usr/bin/env bash
# The packages are reproducible: two clones of the source's last commit give
# byte-identical .deb files of the game and of its debug symbols, and the
# same source package (.dsc and tarball), though everything a builder's
# machine may differ in differs between them: the folders' names and depths,
# the umask (at the clone, whose files then have other modes, and at the
# build), the locale, the time zone and the time of the build. The second
# is built without the tests that the first runs, which shows that they
# leave nothing in the packages. Only committed work is cloned, so changes
# not yet committed play no part. A source that is no git work tree cannot
# be cloned, and the test is skipped (status 77).
# Usage: reproducible_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"

if ! git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "skipped: $source_dir is no git work tree"
    exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Clones the source into $2 under the umask $1 and prints the folder where
# tools/package, given the dpkg-buildpackage options after $2 and run under
# the same umask, writes the packages there.
package_clone() {
    local mask="$1" clone="$2"
    shift 2
    (umask "$mask" && git clone --quiet "$source_dir" "$clone")
    if ! (umask "$mask" && env -u SOURCE_DATE_EPOCH \
        "$clone/tools/package" "$clone/build/package" "$@" >"$work/package.log" 2>&1); then
        cat "$work/package.log" >&2
        return 1
    fi
    dirname "$(tail -n 1 "$work/package.log")"
}

# Fails when the file $3 differs between the folders $1 and $2, and shows
# how, for a package or the source's tarball, when it does.
expect_identical() {
    local first="$1/$3" second="$2/$3"
    cmp "$first" "$second" && return 0
    if [[ "$3" == *.deb ]]; then
        echo "$3 differs; its contents (< first, > second):" >&2
        diff <(dpkg-deb --contents "$first") <(dpkg-deb --contents "$second") >&2 || true
        diff <(dpkg-deb --info "$first") <(dpkg-deb --info "$second") >&2 || true
    elif [[ "$3" == *.tar.* ]]; then
        echo "$3 differs; where its contents do (first | second):" >&2
        diff --side-by-side --suppress-common-lines --width=160 \
            <(tar -tvf "$first") <(tar -tvf "$second") | head -n 10 >&2 || true
    fi
    return 1
}

first="$(LC_ALL=C.UTF-8 TZ=UTC0 package_clone 022 "$work/first/blockhop")"
# Any time taken from the clock, to the second, would now differ. The second
# time zone is 14 hours ahead of UTC, so even the day differs; POSIX spells
# it without a zone file.
sleep 2
second="$(LC_ALL=C TZ=AHEAD-14 DEB_BUILD_OPTIONS=nocheck \
    package_clone 002 "$work/second/elsewhere/game" -Pnocheck)"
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
