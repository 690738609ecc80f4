#!/usr/bin/env bash
# What the desktop tests add to the end-to-end helpers of ../e2e/lib.sh, which
# this file sources: the game where people play it, under a window manager
# (openbox on a private Xvfb) and in a Wayland session (weston with no screen
# of its own, the game on its Xwayland). A release without these programs
# skips the tests that need them. Every program started here is stopped by
# the EXIT trap of ../e2e/lib.sh. Scripts source this file after
# `set -euo pipefail`.
#
# Needs, besides what ../e2e/lib.sh needs, xprop, pgrep and xlogo, openbox
# or weston with Xwayland, and, for another client's hold on the keyboard,
# the desktop_keyboard_grab tool of this directory.

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

DESKTOP_SECOND_WINDOW=""
DESKTOP_WESTON_PID=""

# Programs started here read and write none of the user's settings.
mkdir -p "$E2E_DIR/config" "$E2E_DIR/cache"
export XDG_CONFIG_HOME="$E2E_DIR/config" XDG_CACHE_HOME="$E2E_DIR/cache"

# A private X server with room for the game's window and a second one beside
# it, started with any ARGUMENTs of Xvfb's, and openbox managing it with its
# stock key bindings (Alt+Tab, Alt+F4) and its desktop menu. A window mapped
# while openbox is still starting has been seen to stay unmanaged and
# unmapped, so this waits for the command that openbox runs once it has
# started.
# shellcheck disable=SC2120  # the remote-display tests give Xvfb arguments of their own
desktop_start_openbox() {
    e2e_require openbox
    e2e_start_xvfb 1280x800x24 "$@"
    local ready="$E2E_DIR/openbox.ready"
    e2e_start_helper openbox openbox --startup "touch '$ready'"
    e2e_poll 10 test -e "$ready" || e2e_fail "openbox did not start: see $E2E_DIR/openbox.log"
}

# Another program's window, right of the game's, kept in DESKTOP_SECOND_WINDOW.
# xlogo does not name its process on its window; on this private server its
# class finds it.
desktop_start_second_window() {
    e2e_start_helper xlogo xlogo -geometry 100x100+1100+50
    DESKTOP_SECOND_WINDOW="$(timeout 20 xdotool search --sync --onlyvisible --class xlogo \
        2>/dev/null | head -n 1)" || true
    [ -n "$DESKTOP_SECOND_WINDOW" ] || e2e_fail "xlogo showed no window"
}

desktop_managed() {
    xprop -id "$E2E_WINDOW" WM_STATE 2>/dev/null | grep -q 'window state: Normal'
}

# Fails unless the window manager manages the game's window, as a normal one.
desktop_expect_managed() {
    e2e_poll 10 desktop_managed ||
        e2e_fail "the window manager does not manage the game's window: $(xprop -id "$E2E_WINDOW" WM_STATE)"
}

desktop_active() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

# Waits until the window manager has given WINDOW the focus.
desktop_expect_active() {
    local window="$1" what="$2"
    e2e_poll 10 desktop_active "$window" ||
        e2e_fail "$what did not get the focus: window $(xdotool getactivewindow 2>/dev/null) has it"
}

# Alt+Tab, as a user switches to the window that had the focus before.
desktop_switch_window() {
    xdotool keydown alt key Tab keyup alt
}

# Succeeds while another client holds the keyboard, as the desktop_keyboard_grab
# tool of this directory, named by $DESKTOP_KEYBOARD_GRAB, finds.
desktop_keyboard_held() {
    "${DESKTOP_KEYBOARD_GRAB:?names the desktop_keyboard_grab tool}" probe
}

# Waits until HOLDER, another client, holds the keyboard.
desktop_expect_keyboard_held() {
    e2e_poll 10 desktop_keyboard_held || e2e_fail "$1 did not take the keyboard"
}

# Fails, saying WHAT did not happen, unless the player, walked by Right along
# the first platform, comes to stand still on it: one walking on by itself
# falls off its end. Keeps the player, as e2e_player prints it, in E2E_PLAYER.
desktop_expect_stopped() {
    local what="$1" top
    read -r _ _ top <<<"$E2E_STANDING"
    e2e_wait_still 10 >/dev/null ||
        e2e_fail "$what: the player never stood still, last seen as '${E2E_PLAYER:-out of sight}'"
    [[ "$E2E_PLAYER" == *" $top" ]] ||
        e2e_fail "$what: the player walked on by itself, off the first platform, to '$E2E_PLAYER'"
    e2e_expect_player_stays "$E2E_PLAYER" 3 "$what: the player walked on by itself"
}

# Keeps a picture of the whole screen, window frames and all, for a look
# when the test fails.
desktop_screenshot_screen() {
    xwd -root -silent | convert xwd:- "$E2E_DIR/screen.png"
}

desktop_weston_display() {
    sed -n 's/.*xserver listening on display \(:[0-9][0-9]*\).*/\1/p' "$E2E_DIR/weston.log" | grep .
}

# A Wayland session: weston with no screen (its headless backend) and
# Xwayland, in a runtime folder and on a socket of its own, and DISPLAY
# pointed at the X display that its log names. Xwayland starts with the
# first X client.
desktop_start_weston() {
    e2e_require weston Xwayland
    local runtime="$E2E_DIR/runtime"
    mkdir -m 0700 "$runtime"
    e2e_start_helper weston env XDG_RUNTIME_DIR="$runtime" \
        weston --no-config --backend=headless-backend.so --xwayland --socket=blockhop
    DESKTOP_WESTON_PID=$E2E_HELPER
    e2e_poll 10 desktop_weston_display >/dev/null ||
        e2e_fail "weston named no X display: see $E2E_DIR/weston.log"
    DISPLAY="$(desktop_weston_display)"
    export DISPLAY
}

# Kills weston outright, as a crash does. What it started (Xwayland and its
# own clients) should go with it; any that outlive it are stopped with the
# helpers. The lock and socket of its X display, which weston removes only
# when it ends by itself, are removed here.
desktop_kill_weston() {
    local child lock="/tmp/.X${DISPLAY#:}-lock"
    for child in $(pgrep -P "$DESKTOP_WESTON_PID"); do
        e2e_own "$child"
    done
    kill -KILL "$DESKTOP_WESTON_PID"
    wait "$DESKTOP_WESTON_PID" 2>/dev/null || true
    if [ "$(tr -d ' ' <"$lock" 2>/dev/null)" = "$DESKTOP_WESTON_PID" ]; then
        rm -f "$lock" "/tmp/.X11-unix/X${DISPLAY#:}"
    fi
}
