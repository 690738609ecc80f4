#!/usr/bin/env bash
# The X server going away (a logout, a dropped ssh -X link) ends the game
# within 2 seconds with exit status 1, in every state of the game: standing,
# in the middle of a jump, falling out of the window, after the game is lost,
# and while it drains thousands of queued key events. Its standard output
# keeps exactly what it had written, and its standard error says why it
# ended; a sanitized game ends the same way, with no report.
# Usage: display_loss.sh standing|jumping|falling-out|lost|draining BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The server goes while the game is stopped, so that the game wakes to the
# queued events and only then finds the connection gone.
lose_display_under_stopped_game() {
    e2e_stop_xvfb
    robust_thaw_game
}

e2e_start_standing "$2"
if [ "$1" = draining ]; then
    robust_freeze_game
    robust_key_flood 3000
    robust_expect_exit_on 1 2 lose_display_under_stopped_game
else
    robust_reach_state "$1"
    robust_expect_exit_on 1 2 e2e_stop_xvfb
fi
e2e_expect_stdout "$E2E_CONSTRUCTION_TEXT"
e2e_expect_stderr "$E2E_LOST_DISPLAY"
