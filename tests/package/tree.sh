# shellcheck shell=bash
# Sourced by the package tests: what an installed blockhop consists of.

# The sizes of the installed PNG icons.
ICON_SIZES=(16 32 48 64 128 256)

# Prints the pixels of a picture that ImageMagick reads, row by row, one a
# line as "red green blue alpha".
picture_pixels() {
    convert "$1" -depth 8 rgba:- | od -An -v -tu1 -w4 | awk '{ print $1, $2, $3, $4 }'
}

# Fails unless the install prefix $1 holds exactly the program, in the folder
# $2 below it, with its menu entry, icons, manual page and documents, so that
# nothing of the tests or the benchmarks slips in.
expect_installed_tree() {
    local prefix="$1" game_dir="$2" expected actual size
    expected="$game_dir/blockhop
share/applications/blockhop.desktop
share/doc/blockhop/README.md
share/doc/blockhop/changelog.gz
share/doc/blockhop/copyright
share/icons/hicolor/scalable/apps/blockhop.svg
share/man/man6/blockhop.6.gz"
    for size in "${ICON_SIZES[@]}"; do
        expected+=$'\n'"share/icons/hicolor/${size}x${size}/apps/blockhop.png"
    done
    expected="$(LC_ALL=C sort <<<"$expected")"
    actual="$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)"
    if [ "$actual" != "$expected" ]; then
        echo "installed files differ from the expected ones (< expected, > found):" >&2
        diff <(echo "$expected") <(echo "$actual") >&2
        return 1
    fi
}
