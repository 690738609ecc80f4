#!/usr/bin/env bash
# The compositor killed under the game takes Xwayland, and so the game's
# display, with it: the game ends at once (within 2 s and as long again as its
# start-up took) with status 1, keeps its
# progress texts and says so in one line on standard error.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/wayland.sh"

start_weston
start_game_standing "$1"
expect_exit_on 1 kill_weston
expect_stdout "$CONSTRUCTION_TEXT"
expect_stderr_line "$DISPLAY_GONE_LINE"
