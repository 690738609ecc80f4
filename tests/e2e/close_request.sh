#!/usr/bin/env bash
# Closing the window as a window manager asks it (WM_DELETE_WINDOW) ends the
# game with exit status 0.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_xvfb
e2e_start_game "$1"
e2e_wait_game_ready
e2e_close_request
e2e_expect_exit 0
e2e_expect_stdout "$E2E_CONSTRUCTION_TEXT"
