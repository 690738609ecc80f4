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
focus_to=()
if [ "$holder" = switcher-cancelled ] || [ "$holder" = program-moving-focus ]; then
    start_second_window
fi
if [ "$holder" = program-moving-focus ]; then
    focus_to=("$SECOND_WINDOW")
fi
start_game_standing "$2"
expect_active "$GAME_WINDOW" "the game's window"
# The player walks off the first platform 2.5 s after Right goes down, and a
# loaded openbox has been seen to take the keyboard for its switcher only
# after the player had walked out of the level. So once the walk is seen the
# game is held (SIGSTOP) until the keyboard has been taken: the events
# meanwhile wait in the X server, and the game meets them, in their order,
# once it goes on, before Right is released.
hold_right_walking
freeze_game

case "$holder" in
    switcher-cancelled | switcher-alone)
        # Tab stays down until Right is up: its key binding holds the keyboard
        # for openbox meanwhile, whenever openbox gets to the switcher.
        xdotool keydown alt keydown Tab
        expect_keyboard_held "openbox's window switcher"
        thaw_game
        release_keys Right
        xdotool keyup Tab
        if [ "$holder" = switcher-cancelled ]; then
            press_keys Escape
        fi
        xdotool keyup alt
        ;;
    desktop-menu)
        # The desktop, right of the game's window.
        xdotool mousemove 1000 600 click 3
        expect_keyboard_held "openbox's desktop menu"
        thaw_game
        release_keys Right
        press_keys Escape
        ;;
    program | program-moving-focus)
        "${KEYBOARD_GRAB_TOOL:?names the desktop_keyboard_grab tool}" hold 0.8 "${focus_to[@]}" \
            >"$WORK_DIR/grab.out" &
        grab=$!
        wait_until "$PATIENCE" grep -q held "$WORK_DIR/grab.out" || fail "the program did not take the keyboard"
        thaw_game
        release_keys Right
        wait "$grab"
        ;;
    *) fail "no such holder: $holder" ;;
esac
if [ "$holder" = program-moving-focus ]; then
    expect_active "$SECOND_WINDOW" "the second window, given the focus during the hold,"
    expect_stopped "no stop once the keyboard was let go elsewhere"
else
    expect_active "$GAME_WINDOW" "the game's window, with the keyboard back,"
    expect_stopped "no stop once the keyboard was back"
fi
read -r _ start _ <<<"$STANDING"
read -r _ left _ <<<"$PLAYER"
((left > start)) || fail "Right, held before the keyboard was taken, never walked the player"
if [ "$holder" = program-moving-focus ]; then
    xdotool windowactivate "$GAME_WINDOW"
    expect_active "$GAME_WINDOW" "the game's window, back again,"
    expect_press_walks
fi
press_keys Escape
expect_exit 0
expect_stdout "$CONSTRUCTION_TEXT"
