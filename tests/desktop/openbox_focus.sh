#!/usr/bin/env bash
# A key released while another window has the focus. Right is held in the
# game, the focus goes to a second window, Right is released there, and the
# focus comes back: the game never heard of the release, yet the player
# stands still on the first platform, and the first new press of Right walks
# it again. The focus goes and comes back by Alt+Tab, by a click on each
# window (as on a task bar), by activation (as a task bar or a pager asks for
# it), or by minimising the game's window and restoring it. And the other
# way: Right still held when the focus comes back does nothing until it is
# pressed again.
# Usage: openbox_focus.sh switcher|click|activation|minimise|held BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

way="$1"

desktop_minimised() {
    xprop -id "$E2E_WINDOW" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'
}

focus_away() {
    case "$way" in
        switcher) desktop_switch_window ;;
        click) xdotool mousemove --window "$DESKTOP_SECOND_WINDOW" 50 50 click 1 ;;
        activation | held) xdotool windowactivate "$DESKTOP_SECOND_WINDOW" ;;
        minimise)
            xdotool windowminimize "$E2E_WINDOW"
            e2e_poll 10 desktop_minimised || e2e_fail "the game's window was not minimised"
            ;;
        *) e2e_fail "no such way: $way" ;;
    esac
    if [ "$way" != minimise ]; then
        desktop_expect_active "$DESKTOP_SECOND_WINDOW" "the second window"
    fi
}

focus_back() {
    case "$way" in
        switcher) desktop_switch_window ;;
        click) xdotool mousemove --window "$E2E_WINDOW" 320 400 click 1 ;;
        *) xdotool windowactivate "$E2E_WINDOW" ;;
    esac
    desktop_expect_active "$E2E_WINDOW" "the game's window, back again,"
}

# The player stands where it stopped; a press of Right walks it on.
expect_press_walks() {
    local left
    read -r _ left _ <<<"$E2E_PLAYER"
    e2e_key_down Right
    e2e_expect_player "the first press of Right after the focus came back did not walk" 10 any \
        "x >= $left + 10"
    e2e_key_up Right
}

desktop_start_openbox
desktop_start_second_window
e2e_start_game_standing "$2"
desktop_expect_active "$E2E_WINDOW" "the game's window"

e2e_hold_right_walking
focus_away
if [ "$way" = held ]; then
    focus_back
    desktop_expect_stopped "Right, held since before the focus went, walked on"
    e2e_key_up Right
else
    e2e_key_up Right
    focus_back
    desktop_expect_stopped "no stop once the focus was back"
fi
expect_press_walks
desktop_screenshot_screen
e2e_key Escape
e2e_expect_exit 0
e2e_expect_stdout "$E2E_CONSTRUCTION_TEXT"
