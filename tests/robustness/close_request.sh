#!/usr/bin/env bash
# A close request (WM_DELETE_WINDOW) ends the game with exit status 0 in
# every state of the game: standing, in the middle of a jump, falling, and
# after the game is lost.
# Usage: close_request.sh standing|jumping|falling|lost BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

state="$1"
e2e_start_standing "$2"
read -r _ _ top <<<"$E2E_STANDING"
case "$state" in
    standing) ;;
    jumping)
        e2e_key Up
        e2e_wait_player 10 orange "y < $top" >/dev/null || e2e_fail "the player did not jump"
        ;;
    falling) robust_walk_off_left ;;
    lost) robust_lose_game ;;
    *) e2e_fail "no such state: $state" ;;
esac
e2e_close_request
e2e_expect_exit 0
e2e_expect_stdout "$E2E_CONSTRUCTION_TEXT"
