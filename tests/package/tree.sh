# shellcheck shell=bash
# Sourced by the package tests: what an installed blockhop consists of.

# Fails unless the install prefix $1 holds exactly the program and its
# documents, so nothing of the tests or the benchmarks slips in.
expect_installed_tree() {
    local expected actual
    expected=$'bin/blockhop\nshare/doc/blockhop/README.md\nshare/doc/blockhop/changelog.gz'
    actual="$(cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)"
    if [ "$actual" != "$expected" ]; then
        echo "installed files differ from the expected ones (< expected, > found):" >&2
        diff <(echo "$expected") <(echo "$actual") >&2
        return 1
    fi
}
