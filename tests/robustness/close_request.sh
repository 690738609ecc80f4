#!/usr/bin/env bash
# A close request (WM_DELETE_WINDOW) ends the game with exit status 0 in
# every state of the game that moves: in the middle of a jump, falling, and
# after the game is lost. (The player standing is e2e.close_request's.)
# Usage: close_request.sh jumping|falling|lost BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/moves.sh"

start_standing "$2"
reach_state "$1"
send_close_request
expect_exit 0
expect_stdout "$CONSTRUCTION_TEXT"
