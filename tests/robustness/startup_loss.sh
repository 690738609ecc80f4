#!/usr/bin/env bash
# The X server going away while the game starts ends it within 2 seconds with
# status 1 and one line: the lost-display line on standard error, or "Failed
# to create display" when no window could be made. It never hangs. The server
# is stopped at moments spread over the start-up, from the launch on to
# beyond the first frame; where the start-up stands at each moment varies
# with the machine's load, so no moment stands for a step of it.
#
# One crash remains outside the game's reach: Mesa 22's GLX, while the window
# is being made, reads the answer to its shared-memory query on a connection
# that has just failed without checking that there is one (inside
# glXGetFBConfigs). No X error handler runs for it. A run that crashes so, having written nothing
# (or, sanitized, with a report through glXGetFBConfigs), is counted and
# shown, and the test then reports itself skipped rather than passed.
# Usage: startup_loss.sh BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

segv_status=139
sanitizer_status=23
crashes=()

# Stops the server MOMENT (in ms) after the game's launch and judges the end.
lose_display_at() {
    local moment="$1" status=0
    local when="the display lost $moment ms after the launch"
    e2e_start_xvfb
    e2e_start_game "$2"
    sleep "$(printf '%d.%03d' $((moment / 1000)) $((moment % 1000)))"
    e2e_stop_xvfb
    e2e_wait_exit 2 || status=$?
    e2e_log "$when: status $status"
    if mesa_crash "$status"; then
        crashes+=("$moment ms")
    elif [ "$status" -ne 1 ]; then
        e2e_fail "$when: exit status $status, expected 1"
    elif [ "$(e2e_game_stdout)" = "Failed to create display" ]; then
        e2e_expect_stderr_empty
    else
        e2e_expect_stderr "$E2E_LOST_DISPLAY"
        [[ "$E2E_CONSTRUCTION_TEXT" == "$(e2e_game_stdout)"* ]] ||
            e2e_fail "$when: standard output '$(e2e_game_stdout)'"
    fi
}

# The crash in Mesa's GLX comes while the window is made: before the game has
# written anything, or, sanitized, with a report that runs through
# glXGetFBConfigs.
mesa_crash() {
    local status="$1"
    case "$status" in
        "$segv_status") [ ! -s "$E2E_DIR/game.out" ] && [ ! -s "$E2E_DIR/game.err" ] ;;
        "$sanitizer_status") grep -q 'SEGV' "$E2E_DIR/game.err" &&
            grep -q 'in glXGetFBConfigs' "$E2E_DIR/game.err" ;;
        *) false ;;
    esac
}

for moment in 0 10 20 30 40 50 60 80 100 125 150 175 200 250 300; do
    lose_display_at "$moment" "$1"
done
if [ ${#crashes[@]} -gt 0 ]; then
    e2e_skip "no hang, every other ending right; Mesa's GLX crashed ${#crashes[@]} times, at ${crashes[*]}"
fi
