#!/usr/bin/env bash
# Builds the packages with tools/package in a folder of its own and checks
# what a user would get from them: the fields, the files, a game in
# /usr/games built with the stack protector, its debug symbols in the
# -dbgsym package, Debian's copyright holding the licence, a menu entry that
# starts the game, icons of the sizes their folders name, a manual page that
# renders without warnings, the game listed alone, with its icon, in the
# software centre data that appstream-generator makes of an archive holding
# the package, and what Debian's lintian says of the source and binary
# packages, the game's hardening and stripping among it.
# The version checked is the build's, so this also proves that
# debian/changelog and CMakeLists.txt name the same one.
# Usage: deb_test.sh SOURCE_DIR VERSION
set -euo pipefail
source_dir="$1"
version="$2"
here="$(dirname "${BASH_SOURCE[0]}")"
. "$here/tree.sh"
. "$here/lintian.sh"
. "$here/appstream.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if ! "$source_dir/tools/package" "$work/build" >"$work/package.log" 2>&1; then
    cat "$work/package.log"
    exit 1
fi
deb="$(tail -n 1 "$work/package.log")"
changes="${deb%.deb}.changes"
dbgsym="$(dirname "$deb")/blockhop-dbgsym_${deb##*/blockhop_}"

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
expect_field Maintainer "blockhop developers <blockhop@example.org>"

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

dpkg-deb --extract "$deb" "$work/root"
game="$work/root/usr/games/blockhop"
depends="$(dpkg-deb --field "$deb" Depends)"
runtime="$(allegro_runtime "$game")" || runtime=""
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

packaged_files | expect_tree "$work/root/usr" || failed=1

# Built with the stack protector of dpkg-buildflags, which no tag of
# lintian's reports; the rest of the hardening (position-independent, full
# RELRO, bound at once, fortified functions) and the stripping are lintian's
# to say below.
expect_stack_protector() {
    local symbols
    symbols="$(readelf --dyn-syms -W "$game")"
    if ! grep -q '__stack_chk_fail' <<<"$symbols"; then
        echo "the packaged binary has no stack protector" >&2
        return 1
    fi
}

# The debug symbols package holds the symbols of this very game, found by
# its build id as debuggers look for them.
expect_debug_symbols() {
    local id contents
    id="$(readelf -nW "$game" | sed -n 's/.*Build ID: //p')"
    contents="$(dpkg-deb --contents "$dbgsym")"
    if ! grep -q "/usr/lib/debug/\.build-id/${id:0:2}/${id:2}\.debug$" <<<"$contents"; then
        echo "$(basename "$dbgsym") has no debug symbols for the game's build id '$id'" >&2
        return 1
    fi
}

# Debian's copyright file carries LICENSE word for word: the licence's
# paragraphs indented by a space, an empty line as a lone full stop.
expect_licence() {
    local copyright="$work/root/usr/share/doc/blockhop/copyright" notice
    notice="$(sed -n 's/^Copyright \(.*\)/\1/p' "$source_dir/LICENSE")"
    if ! grep -qx "Copyright: $notice" "$copyright" ||
        ! cmp -s <(sed '1,/^$/d' "$source_dir/LICENSE" | sed '1,/^$/d') \
            <(sed '1,/^License: Expat$/d; s/^ //; s/^\.$//' "$copyright"); then
        echo "the packaged copyright does not carry LICENSE ($notice)" >&2
        return 1
    fi
}

# The menu entry is valid and starts the packaged game by its full path.
expect_desktop_entry() {
    local entry="$work/root/usr/share/applications/blockhop.desktop" report exec
    report="$(desktop-file-validate "$entry" 2>&1)"
    if [ -n "$report" ]; then
        echo "desktop-file-validate: $report" >&2
        return 1
    fi
    exec="$(sed -n 's/^Exec=//p' "$entry")"
    if [ "$exec" != /usr/games/blockhop ]; then
        echo "the menu entry runs '$exec', expected /usr/games/blockhop" >&2
        return 1
    fi
}

# Points of the icon in the level's pixels, on its view 64 of them square,
# each with the colour it shows at every size: the sky round the player and
# beside the platform, the player's fill and its top outline, the platform's
# fill and its left outline. Even at 16 pixels every outline shows.
icon_points=(
    "2 2 128,192,255" "62 30 128,192,255" "2 58 128,192,255"
    "30 30 255,255,0" "30 14 0,0,0"
    "30 58 64,192,64" "6 58 0,0,0"
)

expect_icons() {
    local icons="$work/root/usr/share/icons/hicolor" size png svg actual point x y colour at
    for size in "${ICON_SIZES[@]}"; do
        png="$icons/${size}x${size}/apps/blockhop.png"
        actual="$(identify -format '%wx%h' "$png")"
        if [ "$actual" != "${size}x$size" ]; then
            echo "the ${size}x$size icon is $actual" >&2
            return 1
        fi
        for point in "${icon_points[@]}"; do
            read -r x y colour <<<"$point"
            at="p{$((x * size / 64)),$((y * size / 64))}"
            actual="$(convert "$png" -format \
                "%[fx:int(255*$at.r+0.5)],%[fx:int(255*$at.g+0.5)],%[fx:int(255*$at.b+0.5)]" info:)"
            if [ "$actual" != "$colour" ]; then
                echo "the ${size}x$size icon shows $actual at $x,$y of the level, expected $colour" >&2
                return 1
            fi
        done
    done
    svg="$icons/scalable/apps/blockhop.svg"
    if ! grep -q '<svg [^>]*width="256" height="256" viewBox="0 0 256 256"' "$svg"; then
        echo "the scalable icon is not a 256-pixel square picture" >&2
        return 1
    fi
    # Its rectangles lie on whole pixels, so librsvg paints them with no
    # blended edge: the picture must be the 256-pixel one, pixel for pixel.
    rsvg-convert --width 256 --height 256 --output "$work/scalable.png" "$svg"
    if ! cmp -s <(picture_pixels "$work/scalable.png") <(picture_pixels "$icons/256x256/apps/blockhop.png"); then
        echo "the scalable icon does not paint the 256-pixel picture" >&2
        return 1
    fi
}

expect_manual_page() {
    local warnings
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$work/root/usr/share/man/man6/blockhop.6.gz" 2>&1 >/dev/null)"
    if [ -n "$warnings" ]; then
        echo "the manual page renders with warnings: $warnings" >&2
        return 1
    fi
}

expect_stack_protector || failed=1
expect_debug_symbols || failed=1
expect_licence || failed=1
expect_desktop_entry || failed=1
expect_icons || failed=1
expect_manual_page || failed=1
expect_archive_listing "$deb" "$work/appstream" || failed=1
mapfile -t excused < <(excused_lintian_warnings "$work/root")
expect_lintian_clean "$changes" "${excused[@]}" || failed=1
exit "$failed"
