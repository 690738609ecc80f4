#!/usr/bin/env bash
# The game under a window manager (openbox on a private Xvfb), beside another
# program's window, and the keyboard focus moving between them. A release
# without openbox skips the tests that need it. Scripts source this file
# after ./report.sh, ./processes.sh, ./x_server.sh and ./game.sh.
#
# Needs xprop, xdotool and xlogo; for another client's hold on the keyboard,
# the keyboard_grab tool of tests/desktop, named by $KEYBOARD_GRAB_TOOL; for
# a focus change without a window manager, the focus_elsewhere tool of
# tests/robustness, named by $FOCUS_ELSEWHERE_TOOL.

SECOND_WINDOW=""

# A private X server with room for the game's window and a second one beside
# it, started with any ARGUMENTs of Xvfb's, and openbox managing it with its
# stock key bindings (Alt+Tab, Alt+F4) and its desktop menu. A window mapped
# while openbox is still starting has been seen to stay unmanaged and
# unmapped, so this waits for the command that openbox runs once it has
# started.
# shellcheck disable=SC2120  # the remote-display tests give Xvfb arguments of their own
start_openbox() {
    require_programs openbox
    start_x_server 1280x800x24 "$@"
    local ready="$WORK_DIR/openbox.ready"
    start_helper openbox openbox --startup "touch '$ready'"
    watch_session_program "$HELPER_PID" openbox
    wait_until "$PATIENCE" test -e "$ready" || fail "openbox did not start: see $WORK_DIR/openbox.log"
}

# Another program's window, right of the game's, kept in SECOND_WINDOW.
# xlogo does not name its process on its window; on this private server its
# class finds it.
start_second_window() {
    start_helper xlogo xlogo -geometry 100x100+1100+50
    SECOND_WINDOW="$(timeout "$PATIENCE" xdotool search --sync --onlyvisible --class xlogo \
        2>/dev/null | head -n 1)" || true
    [ -n "$SECOND_WINDOW" ] || fail "xlogo showed no window"
}

window_managed() {
    xprop -id "$GAME_WINDOW" WM_STATE 2>/dev/null | grep -q 'window state: Normal'
}

# Fails unless the window manager manages the game's window, as a normal one.
expect_managed() {
    wait_until "$PATIENCE" window_managed ||
        fail "the window manager does not manage the game's window: $(xprop -id "$GAME_WINDOW" WM_STATE)"
}

window_active() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

# Waits until the window manager has given WINDOW the focus.
expect_active() {
    local window="$1" what="$2"
    wait_until "$PATIENCE" window_active "$window" ||
        fail "$what did not get the focus: window $(xdotool getactivewindow 2>/dev/null) has it"
}

# Alt+Tab, as a user switches to the window that had the focus before.
switch_window() {
    xdotool keydown alt key Tab keyup alt
}

# Succeeds while another client holds the keyboard, as the keyboard_grab
# tool finds.
keyboard_held() {
    "${KEYBOARD_GRAB_TOOL:?names the keyboard_grab tool}" probe
}

# Waits until HOLDER, another client, holds the keyboard.
expect_keyboard_held() {
    wait_until "$PATIENCE" keyboard_held || fail "$1 did not take the keyboard"
}

# The game's window loses the keyboard focus to another client's window and
# gets it back.
focus_elsewhere() {
    "${FOCUS_ELSEWHERE_TOOL:?names the focus_elsewhere tool}"
}
