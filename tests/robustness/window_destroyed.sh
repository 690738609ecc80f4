#!/usr/bin/env bash
# Another client destroying the game's window (as a dying compositor does
# before its X server goes) ends the game at once (within 2 s and as long
# again as its start-up took) with exit status 1: it keeps its progress
# texts and says in one line that its window was destroyed, and nothing of
# the requests that the server refused it once the window had gone.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"

start_standing "$1"
expect_exit_on 1 xdotool windowclose "$GAME_WINDOW"
expect_stdout "$CONSTRUCTION_TEXT"
expect_stderr_line "$WINDOW_DESTROYED_LINE"
