#!/usr/bin/env bash
# Another client destroying the game's window (as a dying compositor does
# before its X server goes) makes the game's next request on it fail: the
# game ends at once (within 2 s and as long again as its start-up took) with
# exit status 1, keeps its progress texts and says in one line which request
# the display refused.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"

start_standing "$1"
expect_exit_on 1 xdotool windowclose "$GAME_WINDOW"
expect_stdout "$CONSTRUCTION_TEXT"
expect_stderr_line "$REFUSED_REQUEST_LINE"
