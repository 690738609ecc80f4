#!/usr/bin/env bash
# The software renderer draws the game's picture on the game's own thread,
# unless the user has asked it for threads of its own: either way the window
# shows the same pixels, every one of them.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"

# Takes a picture of the player standing, with the renderer's threads as
# SETTING ("unset" for the game's own choice), in FILE.
standing_picture() {
    local setting="$1" file="$2"
    if [ "$setting" = unset ]; then
        unset LP_NUM_THREADS
    else
        export LP_NUM_THREADS="$setting"
    fi
    note "the renderer's threads: $setting"
    start_game_standing "$BINARY"
    screenshot_window "$file"
    press_keys Escape
    expect_exit 0
}

BINARY="$1"
start_x_server
standing_picture unset "$WORK_DIR/own-thread.png"
standing_picture 4 "$WORK_DIR/renderer-threads.png"
differing="$(pixels_differing "$WORK_DIR/own-thread.png" "$WORK_DIR/renderer-threads.png")"
[ "$differing" = 0 ] || fail "$differing pixels differ between the two pictures"
