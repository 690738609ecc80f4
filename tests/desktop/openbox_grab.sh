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
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

holder="$1"
desktop_start_openbox
if [ "$holder" = switcher-cancelled ]; then
    desktop_start_second_window
fi
e2e_start_game_standing "$2"
desktop_expect_active "$E2E_WINDOW" "the game's window"
e2e_hold_right_walking

case "$holder" in
    switcher-cancelled | switcher-alone)
        xdotool keydown alt key Tab
        desktop_expect_keyboard_held "openbox's window switcher"
        e2e_key_up Right
        if [ "$holder" = switcher-cancelled ]; then
            e2e_key Escape
        fi
        xdotool keyup alt
        ;;
    desktop-menu)
        # The desktop, right of the game's window.
        xdotool mousemove 1000 600 click 3
        desktop_expect_keyboard_held "openbox's desktop menu"
        e2e_key_up Right
        e2e_key Escape
        ;;
    program)
        "${DESKTOP_KEYBOARD_GRAB:?names the desktop_keyboard_grab tool}" hold 0.8 \
            >"$E2E_DIR/grab.out" &
        grab=$!
        e2e_poll 10 grep -q held "$E2E_DIR/grab.out" || e2e_fail "the program did not take the keyboard"
        e2e_key_up Right
        wait "$grab"
        ;;
    *) e2e_fail "no such holder: $holder" ;;
esac
desktop_expect_active "$E2E_WINDOW" "the game's window, with the keyboard back,"
desktop_expect_stopped "no stop once the keyboard was back"
e2e_key Escape
e2e_expect_exit 0
e2e_expect_stdout "$E2E_CONSTRUCTION_TEXT"
