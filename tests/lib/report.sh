#!/usr/bin/env bash
# How a test script speaks: notes on standard error, a failure that ends it,
# a skip that CTest counts as skipped (the status every script test is
# registered with), and a skip when a program it needs is missing.

# The status of a script that skips itself.
SKIPPED_STATUS=77

note() {
    echo "note: $*" >&2
}

# A failure also says how the game stood at that moment (see report_game
# in ./processes.sh), before anything that the ending of the script stops.
fail() {
    echo "FAIL: $*" >&2
    if [ "$BASHPID" = "$$" ] && declare -F report_game >/dev/null; then
        report_game
    fi
    exit 1
}

skip() {
    echo "SKIP: $*" >&2
    exit "$SKIPPED_STATUS"
}

# Skips the script unless every PROGRAM is on PATH.
require_programs() {
    local program
    for program in "$@"; do
        command -v "$program" >/dev/null || skip "$program is not installed"
    done
}
