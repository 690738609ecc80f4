#!/usr/bin/env bash
# A copy of the game under another name still has the class "blockhop",
# "blockhop" on its window, which docks match to the game's desktop entry.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"

require_programs xprop
copy="$WORK_DIR/hopgame"
cp "$1" "$copy"
start_x_server
start_game "$copy"
wait_game_ready
class="$(xprop -id "$GAME_WINDOW" WM_CLASS)"
[ "$class" = 'WM_CLASS(STRING) = "blockhop", "blockhop"' ] ||
    fail "the window of the game run as hopgame has '$class'"
press_keys Escape
expect_exit 0
