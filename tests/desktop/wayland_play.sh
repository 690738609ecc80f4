#!/usr/bin/env bash
# In a Wayland session (weston, the game on its Xwayland) the game's window
# shows the level; Up makes the player jump, orange and higher, and land,
# yellow, where it started; holding Right walks it; Escape ends the game with
# status 0.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

desktop_start_weston
e2e_start_game_standing "$1"
e2e_expect_level_picture
e2e_expect_jump
e2e_hold_right_walking
e2e_key_up Right
e2e_key Escape
e2e_expect_exit 0
e2e_expect_stdout "$E2E_CONSTRUCTION_TEXT"
