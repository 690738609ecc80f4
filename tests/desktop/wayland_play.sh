#!/usr/bin/env bash
# In a Wayland session (weston, the game on its Xwayland) the game's window
# shows the level; Up makes the player jump, orange and higher, and land,
# yellow, where it started; holding Right walks it; Escape ends the game with
# status 0.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/moves.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/wayland.sh"

start_weston
start_game_standing "$1"
wait_keys_reach_game
expect_level_picture
expect_jump
hold_right_walking
release_keys Right
press_keys Escape
expect_exit 0
expect_stdout "$CONSTRUCTION_TEXT"
