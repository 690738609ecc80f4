#!/usr/bin/env bash
# The window losing the keyboard focus to another window and getting it back
# changes nothing in a game that is not lost, standing or in mid-jump; in a
# lost game it is an event like any other but a tick, and ends the game.
# Usage: focus_change.sh playing|lost BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/moves.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/window_manager.sh"

start_standing "$2"
case "$1" in
    playing)
        focus_elsewhere
        expect_player_stays "$STANDING" 3 "the player moved after a focus change"
        expect_rise
        focus_elsewhere
        landed="$(wait_player yellow)" || fail "the player did not land again"
        [ "$landed" = "$STANDING" ] ||
            fail "after a focus change mid-jump the player landed as '$landed'"
        game_running || fail "a focus change ended a game that was not lost"
        press_keys Escape
        ;;
    lost)
        lose_game
        end_lost_game focus_elsewhere
        ;;
    *) fail "no such state: $1" ;;
esac
expect_exit 0
expect_stdout "$CONSTRUCTION_TEXT"
