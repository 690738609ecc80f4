#!/usr/bin/env bash
# A private X server (Xvfb) for a test script, on a display of its own.
# Scripts source this file after ./report.sh and ./processes.sh.

X_SERVER_PID=""

# Starts a private X server with a screen of SCREEN (by default 800x600x24)
# and any further ARGUMENTs of Xvfb's, on a display that it picks itself, so
# that no two live servers share a number, and points DISPLAY at it. A client
# of a server that has gone never reaches the next one to take its number:
# the namespaces of ./own_namespaces.sh see to that. A wait ends at once when
# the server has gone, unless the test stopped it. Key auto-repeat is put off
# to a minute, so a held key sends one key-down event and no repeats.
# The server logs each client's connection, with its process id, to
# $WORK_DIR/xvfb.log (see client_connected).
# shellcheck disable=SC2120  # some scripts give a screen of their own
start_x_server() {
    local screen="${1:-800x600x24}"
    shift $(($# > 0 ? 1 : 0))
    local number="$WORK_DIR/display-number"
    "${WITH_SCRIPT[@]}" Xvfb -displayfd 3 -noreset -audit 2 -ardelay 60000 -screen 0 "$screen" "$@" \
        3>"$number" >"$WORK_DIR/xvfb.log" 2>&1 &
    X_SERVER_PID=$!
    watch_session_program "$X_SERVER_PID" Xvfb
    wait_until "$PATIENCE" test -s "$number" || fail "Xvfb did not start: see $WORK_DIR/xvfb.log"
    DISPLAY=":$(head -n 1 "$number")"
    export DISPLAY
}

# Stops the X server started here; a game still running in it loses its display.
stop_x_server() {
    stop_process "$X_SERVER_PID"
    X_SERVER_PID=""
}

# Succeeds once the process PID has opened COUNT connections (by default 1)
# to the X server started here.
client_connected() {
    local pid="$1" count="${2:-1}"
    (($(grep -c "connected from local host ( .*pid=$pid )" "$WORK_DIR/xvfb.log") >= count))
}

# Points DISPLAY at the same server through TCP on the loopback, the way ssh
# -X forwards a display; the server must listen there (Xvfb's -listen tcp).
reach_display_over_tcp() {
    DISPLAY="127.0.0.1$DISPLAY"
}
