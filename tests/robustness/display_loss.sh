#!/usr/bin/env bash
# The X server going away (a logout, a dropped ssh -X link) ends the game
# at once (within 2 s and as long again as its start-up took) with exit
# status 1, in every state of the game: standing, in the middle of a jump,
# falling out of the window, after the game is lost, and while it drains
# thousands of queued key events. Its standard output keeps exactly what it
# had written, and its standard error says why it ended; a sanitized game
# ends the same way, with no report.
# Usage: display_loss.sh standing|jumping|falling-out|lost|draining BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/moves.sh"

# The server goes while the game is stopped, so that the game wakes to the
# queued events and only then finds the connection gone.
lose_display_under_stopped_game() {
    stop_x_server
    thaw_game
}

start_standing "$2"
if [ "$1" = draining ]; then
    freeze_game
    send_key_flood 3000
    expect_exit_on 1 lose_display_under_stopped_game
else
    reach_state "$1"
    expect_exit_on 1 stop_x_server
fi
expect_stdout "$CONSTRUCTION_TEXT"
expect_stderr_line "$LOST_DISPLAY_LINE"
