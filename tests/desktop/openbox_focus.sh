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
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/moves.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/window_manager.sh"

way="$1"

window_minimised() {
    xprop -id "$GAME_WINDOW" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'
}

focus_away() {
    case "$way" in
        switcher) switch_window ;;
        click) xdotool mousemove --window "$SECOND_WINDOW" 50 50 click 1 ;;
        activation | held) xdotool windowactivate "$SECOND_WINDOW" ;;
        minimise)
            xdotool windowminimize "$GAME_WINDOW"
            wait_until "$PATIENCE" window_minimised || fail "the game's window was not minimised"
            ;;
        *) fail "no such way: $way" ;;
    esac
    if [ "$way" != minimise ]; then
        expect_active "$SECOND_WINDOW" "the second window"
    fi
}

focus_back() {
    case "$way" in
        switcher) switch_window ;;
        click) xdotool mousemove --window "$GAME_WINDOW" 320 400 click 1 ;;
        *) xdotool windowactivate "$GAME_WINDOW" ;;
    esac
    expect_active "$GAME_WINDOW" "the game's window, back again,"
}

start_openbox
start_second_window
start_game_standing "$2"
expect_active "$GAME_WINDOW" "the game's window"

hold_right_walking
focus_away
if [ "$way" = held ]; then
    focus_back
    expect_stopped "Right, held since before the focus went, walked on"
    release_keys Right
else
    release_keys Right
    focus_back
    expect_stopped "no stop once the focus was back"
fi
expect_press_walks
screenshot_screen
press_keys Escape
expect_exit 0
expect_stdout "$CONSTRUCTION_TEXT"
