#!/usr/bin/env bash
# Escape, and closing the window as a window manager asks it
# (WM_DELETE_WINDOW), each end the game with exit status 0; a normal start
# writes exactly the construction texts of the world and its five actors, with
# no line break.
# Usage: ending.sh escape|close_request BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_xvfb
e2e_start_game "$2"
e2e_wait_game_ready
case "$1" in
    escape) e2e_key Escape ;;
    close_request) e2e_close_request ;;
    *) e2e_fail "no such ending: $1" ;;
esac
e2e_expect_exit 0
e2e_expect_stdout "$E2E_CONSTRUCTION_TEXT"
