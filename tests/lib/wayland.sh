#!/usr/bin/env bash
# The game in a Wayland session: weston with no screen of its own (its
# headless backend), the game on its Xwayland. A release without weston or
# Xwayland skips the tests that need them. Scripts source this file after
# ./report.sh, ./processes.sh and ./keys.sh.

WESTON_PID=""

weston_display() {
    sed -n 's/.*xserver listening on display \(:[0-9][0-9]*\).*/\1/p' "$WORK_DIR/weston.log" | grep .
}

# A Wayland session: weston and Xwayland, in a runtime folder and on a socket
# of their own, and DISPLAY pointed at the X display that its log names.
# Xwayland starts with the first X client. The runtime folder is a short
# private one, not below $WORK_DIR: weston's socket lives there.
start_weston() {
    require_programs weston Xwayland
    make_private_dir
    start_helper weston env XDG_RUNTIME_DIR="$PRIVATE_DIR" \
        weston --no-config --backend=headless-backend.so --xwayland --socket=blockhop
    WESTON_PID=$HELPER_PID
    watch_session_program "$WESTON_PID" weston
    wait_until "$PATIENCE" weston_display >/dev/null ||
        fail "weston named no X display: see $WORK_DIR/weston.log"
    DISPLAY="$(weston_display)"
    export DISPLAY
}

# The X focus, as a window id; PointerRoot is 1.
x_focus() {
    xdotool getwindowfocus -f 2>/dev/null
}

# The keys go to the game's window: it has the focus, or the focus is
# PointerRoot (weston 10 to 14 leave it so), which sends them to the window
# under the pointer, the game's only one.
keys_reach_game() {
    local focus
    focus="$(x_focus)"
    [ "$focus" = "$GAME_WINDOW" ] || [ "$focus" = 1 ]
}

# In a fresh session the X focus is PointerRoot until the first key comes,
# and weston 16 loses that key: a Shift, which the game does not use, goes
# first, and the game plays once the keys reach it.
wait_keys_reach_game() {
    press_keys Shift_L
    wait_until "$PATIENCE" keys_reach_game ||
        fail "the keys do not reach the game's window: window $(x_focus) has the focus"
}

# Kills weston outright, as a crash does. What it started (Xwayland and its
# own clients) should go with it; any that outlive it are stopped with the
# helpers. The lock and socket of its X display, which weston removes only
# when it ends by itself, are removed here.
kill_weston() {
    local child lock="/tmp/.X${DISPLAY#:}-lock"
    for child in $(pgrep -P "$WESTON_PID"); do
        own_process "$child"
    done
    forget_session_program "$WESTON_PID"
    kill -KILL "$WESTON_PID"
    wait "$WESTON_PID" 2>/dev/null || true
    if [ "$(tr -d ' ' <"$lock" 2>/dev/null)" = "$WESTON_PID" ]; then
        rm -f "$lock" "/tmp/.X11-unix/X${DISPLAY#:}"
    fi
}
