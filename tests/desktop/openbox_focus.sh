#!/usr/bin/env bash
# A key released while another window has the focus: Right is held in the
# game, Alt+Tab moves the focus to a second window, Right is released there,
# and Alt+Tab brings the focus back. The game never hears of the release, yet
# the player stands still once the focus is back, and keys reach it again.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

desktop_start_openbox
desktop_start_second_window
e2e_start_game_standing "$1"
desktop_expect_active "$E2E_WINDOW" "the game's window"

e2e_hold_right_walking
desktop_switch_window
desktop_expect_active "$DESKTOP_SECOND_WINDOW" "the second window"
e2e_key_up Right
desktop_switch_window
desktop_expect_active "$E2E_WINDOW" "the game's window, back again,"

e2e_expect_player "no standing once the focus was back" 10 yellow
e2e_expect_player_stays "$E2E_PLAYER" 3 "the player walked on by itself"
desktop_screenshot_screen
e2e_key Escape
e2e_expect_exit 0
e2e_expect_stdout "$E2E_CONSTRUCTION_TEXT"
