#!/usr/bin/env bash
# Escape, and closing the window as a window manager asks it
# (WM_DELETE_WINDOW), each end the game with the player standing on the first
# platform with exit status 0; a normal start writes exactly the construction
# texts of the world and its five actors, with no line break, and nothing on
# standard error.
# Usage: ending.sh escape|close_request BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"

start_standing "$2"
case "$1" in
    escape) press_keys Escape ;;
    close_request) send_close_request ;;
    *) fail "no such ending: $1" ;;
esac
expect_exit 0
expect_stdout "$CONSTRUCTION_TEXT"
expect_stderr_empty
