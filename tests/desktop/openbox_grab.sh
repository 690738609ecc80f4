#!/usr/bin/env bash
# While another client holds the keyboard, every key goes to it, and the
# focus stays on the game's window all along. Right is held in the game,
# someone takes the keyboard, Right is released while they hold it, and they
# let go: the player stops on the first platform, though the game never heard
# the release. The holders: openbox's window switcher (Alt+Tab) cancelled
# with Escape, the switcher with the game as the only window, openbox's
# desktop menu (a right click on the desktop) closed with Escape, and a
# program that holds the keyboard for 0.8 s.
# Usage: openbox_grab.sh switcher-cancelled|switcher-alone|desktop-menu|program BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/moves.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/window_manager.sh"

holder="$1"
start_openbox
if [ "$holder" = switcher-cancelled ]; then
    start_second_window
fi
start_game_standing "$2"
expect_active "$GAME_WINDOW" "the game's window"
hold_right_walking

case "$holder" in
    switcher-cancelled | switcher-alone)
        xdotool keydown alt key Tab
        expect_keyboard_held "openbox's window switcher"
        release_keys Right
        if [ "$holder" = switcher-cancelled ]; then
            press_keys Escape
        fi
        xdotool keyup alt
        ;;
    desktop-menu)
        # The desktop, right of the game's window.
        xdotool mousemove 1000 600 click 3
        expect_keyboard_held "openbox's desktop menu"
        release_keys Right
        press_keys Escape
        ;;
    program)
        "${KEYBOARD_GRAB_TOOL:?names the desktop_keyboard_grab tool}" hold 0.8 \
            >"$WORK_DIR/grab.out" &
        grab=$!
        wait_until "$PATIENCE" grep -q held "$WORK_DIR/grab.out" || fail "the program did not take the keyboard"
        release_keys Right
        wait "$grab"
        ;;
    *) fail "no such holder: $holder" ;;
esac
expect_active "$GAME_WINDOW" "the game's window, with the keyboard back,"
expect_stopped "no stop once the keyboard was back"
press_keys Escape
expect_exit 0
expect_stdout "$CONSTRUCTION_TEXT"
