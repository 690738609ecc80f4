#!/usr/bin/env bash
# Who the package names as its maintainer: DEBFULLNAME and DEBEMAIL when both
# are set, as Debian's packagers have it, else the CMake setting, and the
# placeholder only when neither is there. A package built with the
# placeholder draws lintian's complaint about its mail host, and nothing else.
# Usage: maintainer_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
. "$(dirname "${BASH_SOURCE[0]}")/lintian.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
placeholder="blockhop developers <blockhop@localhost>"
failed=0

# The maintainer that a build packages when configured with DEBFULLNAME $1,
# DEBEMAIL $2 and BLOCKHOP_MAINTAINER $3, each left out when empty.
configured_maintainer() {
    local dir="$work/configure"
    local -a environment=(-u DEBFULLNAME -u DEBEMAIL) options=()
    [ -z "$1" ] || environment+=("DEBFULLNAME=$1")
    [ -z "$2" ] || environment+=("DEBEMAIL=$2")
    [ -z "$3" ] || options+=("-DBLOCKHOP_MAINTAINER=$3")
    rm -rf "$dir"
    env "${environment[@]}" cmake -S "$source_dir" -B "$dir" -DBUILD_TESTING=OFF "${options[@]}" >/dev/null
    sed -n 's/^set(CPACK_DEBIAN_PACKAGE_MAINTAINER "\(.*\)")$/\1/p' "$dir/CPackConfig.cmake"
}

while IFS='|' read -r case name mail setting expected; do
    actual="$(configured_maintainer "$name" "$mail" "$setting")"
    if [ "$actual" != "$expected" ]; then
        echo "$case: the maintainer is '$actual', expected '$expected'" >&2
        failed=1
    fi
done <<CASES
the packager's own over the setting|Jo Packer|jo@example.org|Set Here <set@example.org>|Jo Packer <jo@example.org>
the setting without a packager|||Set Here <set@example.org>|Set Here <set@example.org>
a name without a mail is no packager|Jo Packer||Set Here <set@example.org>|Set Here <set@example.org>
a packager without the setting|Jo Packer|jo@example.org||Jo Packer <jo@example.org>
neither||||$placeholder
CASES

if ! env -u DEBFULLNAME -u DEBEMAIL "$source_dir/tools/package" "$work/build" >"$work/package.log"; then
    cat "$work/package.log"
    exit 1
fi
deb="$(tail -n 1 "$work/package.log")"
tags="$(lintian_tags "$deb" | { grep -E '^[EW]: ' || true; } | awk '{ print $3 }' | LC_ALL=C sort -u | xargs)"
if [ "$tags" != "bogus-mail-host bogus-mail-host-in-debian-changelog" ]; then
    echo "with the placeholder '$placeholder', lintian's errors and warnings are '$tags'" >&2
    failed=1
fi
exit "$failed"
