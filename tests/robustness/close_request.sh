#!/usr/bin/env bash
# A close request (WM_DELETE_WINDOW) ends the game with exit status 0 in
# every state of the game: standing, in the middle of a jump, falling, and
# after the game is lost.
# Usage: close_request.sh standing|jumping|falling|lost BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_standing "$2"
robust_reach_state "$1"
e2e_close_request
e2e_expect_exit 0
e2e_expect_stdout "$E2E_CONSTRUCTION_TEXT"
