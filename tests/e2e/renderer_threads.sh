#!/usr/bin/env bash
# The software renderer draws the game's picture on the game's own thread,
# unless the user has asked it for threads of its own: either way the window
# shows the same pixels, every one of them.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Takes a picture of the player standing, with the renderer's threads as
# SETTING ("unset" for the game's own choice), in FILE.
standing_picture() {
    local setting="$1" file="$2"
    if [ "$setting" = unset ]; then
        unset LP_NUM_THREADS
    else
        export LP_NUM_THREADS="$setting"
    fi
    e2e_log "the renderer's threads: $setting"
    e2e_start_game_standing "$BINARY"
    e2e_screenshot "$file"
    e2e_key Escape
    e2e_expect_exit 0
}

BINARY="$1"
e2e_start_xvfb
standing_picture unset "$E2E_DIR/own-thread.png"
standing_picture 4 "$E2E_DIR/renderer-threads.png"
# compare prints the count of differing pixels, and newer releases a share after it.
read -r differing _ < <(compare -metric AE "$E2E_DIR/own-thread.png" \
    "$E2E_DIR/renderer-threads.png" null: 2>&1) || true
[ "$differing" = 0 ] || e2e_fail "$differing pixels differ between the two pictures"
