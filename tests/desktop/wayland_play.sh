#!/usr/bin/env bash
# In a Wayland session (weston, the game on its Xwayland) the game's window
# shows the level; Up makes the player jump, orange and higher, and land,
# yellow, where it started; holding Right walks it; Escape ends the game with
# status 0.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

desktop_start_weston
e2e_start_game_standing "$1"
shot="$E2E_DIR/picture.png"
e2e_screenshot "$shot"
e2e_expect_level_picture "$shot"

read -r _ left top <<<"$E2E_STANDING"
e2e_key Up
e2e_expect_player "no rise, orange, after Up" 10 orange "y < $top"
e2e_expect_player "no landing after the jump" 10 yellow
[ "$E2E_PLAYER" = "$E2E_STANDING" ] || e2e_fail "landed as '$E2E_PLAYER', not as '$E2E_STANDING'"

e2e_key_down Right
e2e_expect_player "no move to the right while Right was held" 10 any "x >= $left + 10"
e2e_key_up Right
e2e_key Escape
e2e_expect_exit 0
e2e_expect_stdout "$E2E_CONSTRUCTION_TEXT"
