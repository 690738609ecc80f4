# shellcheck shell=bash
# Sourced by the package tests: what Debian's lintian says of a package.

# Prints lintian's tags for the package $1 (a .changes file stands for the
# source and binary packages of its build), every kind of them (pedantic and
# informational too), one a line as lintian writes them.
lintian_tags() {
    local status=0 output
    # lintian warns on standard error when run as root, as tests often are.
    output="$(lintian --pedantic --display-info "$1" 2>/dev/null)" || status=$?
    # 2 only says that tags at the failing level were found.
    if [ "$status" -ne 0 ] && [ "$status" -ne 2 ]; then
        echo "lintian itself failed (status $status)" >&2
        return 1
    fi
    printf '%s' "$output"
}

# Fails when lintian finds an error or a warning, any hardening tag, or a
# binary that keeps sections dh_strip removes (an informational tag), in the
# package $1, but for the warnings named after it, whose cause the caller has
# made sure of; all the tags are shown.
expect_lintian_clean() {
    local tags excused
    tags="$(lintian_tags "$1")" || return 1
    shift
    [ -z "$tags" ] || echo "lintian: $tags"
    for excused in "$@"; do
        tags="$(grep -v "^W: [^ ]*: $excused\( \|$\)" <<<"$tags")" || true
    done
    if grep -Eq '^[EW]: |hardening|binary-has-unneeded-section' <<<"$tags"; then
        echo "lintian finds errors, warnings, missing hardening or stripping" >&2
        return 1
    fi
}
