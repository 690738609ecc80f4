#!/usr/bin/env bash
# The compositor killed under the game takes Xwayland, and so the game's
# display, with it: the game ends within 2 s with status 1, keeps its
# progress texts and says so in one line on standard error.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

desktop_start_weston
e2e_start_game_standing "$1"
desktop_kill_weston
e2e_expect_exit 1 2
e2e_expect_stdout "$E2E_CONSTRUCTION_TEXT"
e2e_expect_stderr "$E2E_LOST_DISPLAY|$E2E_REFUSED_REQUEST"
