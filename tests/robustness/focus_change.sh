#!/usr/bin/env bash
# The window losing the keyboard focus to another window and getting it back
# changes nothing in a game that is not lost, standing or in mid-jump; in a
# lost game it is an event like any other but a tick, and ends the game.
# Usage: focus_change.sh playing|lost BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_standing "$2"
case "$1" in
    playing)
        robust_focus_elsewhere
        e2e_expect_player_stays "$E2E_STANDING" 3 "the player moved after a focus change"
        e2e_expect_rise
        robust_focus_elsewhere
        landed="$(e2e_wait_player 10 yellow)" || e2e_fail "the player did not land again"
        [ "$landed" = "$E2E_STANDING" ] ||
            e2e_fail "after a focus change mid-jump the player landed as '$landed'"
        e2e_game_running || e2e_fail "a focus change ended a game that was not lost"
        e2e_key Escape
        ;;
    lost)
        robust_lose_game
        robust_focus_elsewhere
        ;;
    *) e2e_fail "no such state: $1" ;;
esac
e2e_expect_exit 0
e2e_expect_stdout "$E2E_CONSTRUCTION_TEXT"
