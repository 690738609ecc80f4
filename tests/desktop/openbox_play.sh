#!/usr/bin/env bash
# Under a window manager (openbox) the game's window is managed and shows the
# level inside its frame; holding Right walks the player, and Alt+F4, which
# openbox turns into a close request, ends the game with status 0.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

desktop_start_openbox
e2e_start_game_standing "$1"
desktop_expect_managed
desktop_expect_active "$E2E_WINDOW" "the game's window"
desktop_screenshot_screen
e2e_expect_level_picture
e2e_hold_right_walking
e2e_key_up Right
e2e_key alt+F4
e2e_expect_exit 0
e2e_expect_stdout "$E2E_CONSTRUCTION_TEXT"
