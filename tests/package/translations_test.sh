#!/usr/bin/env bash
# The menu entry and the software centres' listing in every language that
# po/LINGUAS names, once installed: the entry has that language's Name,
# GenericName, Comment and Keywords, and the metainfo its name, summary,
# every paragraph of the description and every keyword. A text whose English
# changed after its translation, or a translation left fuzzy, is merged in no
# language, and so fails here. Every translation in po/ must be named in
# LINGUAS, which alone the build reads.
# Usage: translations_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build_dir="$1"
source_dir="$2"
here="$(dirname "${BASH_SOURCE[0]}")"
. "$here/appstream.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
DESTDIR="$work/root" cmake --install "$build_dir" --prefix /usr >/dev/null
entry="$work/root/usr/share/applications/blockhop.desktop"
metainfo="$work/root/usr/share/metainfo/$APPSTREAM_ID.metainfo.xml"

# The languages of LINGUAS, one a line: it may name several on a line, and
# a hash begins a comment.
mapfile -t languages < <(sed 's/#.*//' "$source_dir/po/LINGUAS" | grep -o '[^[:space:]]\+')
echo "languages: ${languages[*]}"

# The translation of whoever changed an English text and did not bring it
# into po/ is missing here: that is what to do.
hint="bring the changed English texts into po/ (cmake --build BUILD --target blockhop_update_po) and translate them"

expect_every_translation_named() {
    local po language
    for po in "$source_dir"/po/*.po; do
        language="$(basename "$po" .po)"
        if [[ " ${languages[*]} " != *" $language "* ]]; then
            echo "po/$language.po is not named in po/LINGUAS, so the build leaves it out" >&2
            return 1
        fi
    done
}

# Fails unless the entry has a non-empty KEY[$1]= for each of the four keys.
expect_entry_in() {
    local key missing=()
    for key in Name GenericName Comment Keywords; do
        grep -q "^$key\[$1\]=." "$entry" || missing+=("$key")
    done
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "the menu entry has no ${missing[*]} in '$1': $hint" >&2
        return 1
    fi
}

# Fails unless the metainfo holds, for each of its English texts of the
# kinds below, one in the language $1.
expect_metainfo_in() {
    local texts english translated missing=()
    for texts in /component/name /component/summary /component/description/p \
        /component/description/ul/li /component/description/ol/li /component/keywords/keyword; do
        english="$(xmllint --xpath "count(${texts}[not(@xml:lang)])" "$metainfo")"
        translated="$(xmllint --xpath "count(${texts}[@xml:lang='$1'][normalize-space()])" "$metainfo")"
        [ "$translated" = "$english" ] || missing+=("$texts ($translated of $english)")
    done
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "the metainfo lacks texts in '$1': ${missing[*]}: $hint" >&2
        return 1
    fi
}

failed=0
if [ "${#languages[@]}" -eq 0 ]; then
    echo "po/LINGUAS names no language" >&2
    failed=1
fi
expect_every_translation_named || failed=1
for language in "${languages[@]}"; do
    expect_entry_in "$language" || failed=1
    expect_metainfo_in "$language" || failed=1
done
exit "$failed"
