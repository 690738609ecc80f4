# shellcheck shell=bash
# Sourced by the package tests: what an installed blockhop consists of.

# The sizes of the installed PNG icons.
ICON_SIZES=(16 32 48 64 128 256)

# Prints the pixels of a picture that ImageMagick reads, row by row, one a
# line as "red green blue alpha".
picture_pixels() {
    convert "$1" -depth 8 rgba:- | od -An -v -tu1 -w4 | awk '{ print $1, $2, $3, $4 }'
}

# Prints what the install rules put below a prefix, with the game in the
# folder $1 below it: the program, its menu entry, icons, manual page and
# documents, what software centres list of it, and nothing of the tests or
# the benchmarks.
installed_files() {
    local size
    echo "$1/blockhop"
    echo share/applications/blockhop.desktop
    echo share/doc/blockhop/README.md
    echo share/icons/hicolor/scalable/apps/blockhop.svg
    echo share/man/man6/blockhop.6
    echo share/metainfo/org.example.blockhop.metainfo.xml
    for size in "${ICON_SIZES[@]}"; do
        echo "share/icons/hicolor/${size}x${size}/apps/blockhop.png"
    done
}

# What the Debian package holds below /usr: the same, with the game in
# games/, the documents and the manual page gzipped by debhelper, and
# Debian's changelog and copyright beside them.
packaged_files() {
    installed_files games | sed 's/README\.md$/&.gz/; s/blockhop\.6$/&.gz/'
    echo share/doc/blockhop/changelog.gz
    echo share/doc/blockhop/copyright
}

# Fails unless the folder $1 holds exactly the files named on standard input.
expect_tree() {
    local expected actual
    expected="$(LC_ALL=C sort)"
    actual="$(cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)"
    if [ "$actual" != "$expected" ]; then
        echo "installed files differ from the expected ones (< expected, > found):" >&2
        diff <(echo "$expected") <(echo "$actual") >&2
        return 1
    fi
}
