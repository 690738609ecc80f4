#!/usr/bin/env bash
# While another client holds the keyboard, every key goes to it, and the
# focus stays on the game's window all along. Right is held in the game,
# someone takes the keyboard, Right is released while they hold it, and they
# let go: the player stops on the first platform, though the game never heard
# the release. The holders: openbox's window switcher (Alt+Tab) cancelled
# with Escape, the switcher with the game as the only window, openbox's
# desktop menu (a right click on the desktop) closed with Escape, and a
# program that holds the keyboard for 0.8 s. A program that moves the focus to
# a second window while it holds the keyboard, as GNOME Shell's window
# switcher does, leaves the game hearing nothing more: the player stops all
# the same, and walks again at the first press of Right once the focus is
# back.
# Usage: openbox_grab.sh switcher-cancelled|switcher-alone|desktop-menu|program|program-moving-focus BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

holder="$1"
desktop_start_openbox
focus_to=()
if [ "$holder" = switcher-cancelled ] || [ "$holder" = program-moving-focus ]; then
    desktop_start_second_window
fi
if [ "$holder" = program-moving-focus ]; then
    focus_to=("$DESKTOP_SECOND_WINDOW")
fi
e2e_start_game_standing "$2"
desktop_expect_active "$E2E_WINDOW" "the game's window"
# The player walks off the first platform 2.5 s after Right goes down. On a
# loaded machine, watching its walk begin took up to 2.3 s and the test's
# steps after it longer still, so Right goes down just before the keyboard is
# taken, and the walk is judged at the end. xdotool has the press handled by
# the server before it ends, so the game has it before the keyboard is taken.
# openbox takes the keyboard for its switcher and its menu only once it has
# handled the key or the click; sent at once after the press, on a loaded
# machine, the switcher never took it, the probe having held the keyboard
# just then. The menu has no key to keep down meanwhile (see the switcher
# below), so there the walk is still watched first.
if [ "$holder" = desktop-menu ]; then
    e2e_hold_right_walking
else
    e2e_key_down Right
fi

case "$holder" in
    switcher-cancelled | switcher-alone)
        # Tab stays down until Right is up: its key binding holds the keyboard
        # for openbox meanwhile, whenever openbox gets to the switcher.
        xdotool keydown alt keydown Tab
        desktop_expect_keyboard_held "openbox's window switcher"
        e2e_key_up Right
        xdotool keyup Tab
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
    program | program-moving-focus)
        "${DESKTOP_KEYBOARD_GRAB:?names the desktop_keyboard_grab tool}" hold 0.8 "${focus_to[@]}" \
            >"$E2E_DIR/grab.out" &
        grab=$!
        e2e_poll 10 grep -q held "$E2E_DIR/grab.out" || e2e_fail "the program did not take the keyboard"
        e2e_key_up Right
        wait "$grab"
        ;;
    *) e2e_fail "no such holder: $holder" ;;
esac
if [ "$holder" = program-moving-focus ]; then
    desktop_expect_active "$DESKTOP_SECOND_WINDOW" "the second window, given the focus during the hold,"
    desktop_expect_stopped "no stop once the keyboard was let go elsewhere"
else
    desktop_expect_active "$E2E_WINDOW" "the game's window, with the keyboard back,"
    desktop_expect_stopped "no stop once the keyboard was back"
fi
read -r _ start _ <<<"$E2E_STANDING"
read -r _ left _ <<<"$E2E_PLAYER"
((left > start)) || e2e_fail "Right, held before the keyboard was taken, never walked the player"
if [ "$holder" = program-moving-focus ]; then
    xdotool windowactivate "$E2E_WINDOW"
    desktop_expect_active "$E2E_WINDOW" "the game's window, back again,"
    e2e_key_down Right
    e2e_expect_player "the first press of Right after the focus came back did not walk" 10 any \
        "x >= $left + 10"
    e2e_key_up Right
fi
e2e_key Escape
e2e_expect_exit 0
e2e_expect_stdout "$E2E_CONSTRUCTION_TEXT"
