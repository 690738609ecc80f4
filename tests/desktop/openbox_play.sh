#!/usr/bin/env bash
# Under a window manager (openbox) the game's window is managed and shows the
# level inside its frame; holding Right walks the player, and Alt+F4, which
# openbox turns into a close request, ends the game with status 0.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/moves.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/window_manager.sh"

start_openbox
start_game_standing "$1"
expect_managed
expect_active "$GAME_WINDOW" "the game's window"
screenshot_screen
expect_level_picture
hold_right_walking
release_keys Right
press_keys alt+F4
expect_exit 0
expect_stdout "$CONSTRUCTION_TEXT"
