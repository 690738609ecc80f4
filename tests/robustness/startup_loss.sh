#!/usr/bin/env bash
# The X server going away while the game starts ends it at once with status 1
# and one line: the lost-display line on standard error, or "Failed to
# create display" when no window could be made. It never hangs. The server
# is stopped at moments spread over the start-up, from the game's connection
# to it on to beyond the first frame, as shares of how long a start takes on
# this machine in this run; where the start-up stands at each moment still
# varies with the load, so no moment stands for a step of it.
#
# The server goes only once the game has connected to it: one stopped before
# frees its display's number for the next server that starts, another
# test's on a busy machine, and the game, connecting late, would play there.
#
# One crash remains outside the game's reach: Mesa 22's GLX, while the window
# is being made, reads the answer to its shared-memory query on a connection
# that has just failed without checking that there is one (inside
# glXGetFBConfigs). No X error handler runs for it. A run that crashes so, having written nothing
# (or, sanitized, with a report through glXGetFBConfigs), is counted and
# shown, and the test then reports itself skipped rather than passed.
# Usage: startup_loss.sh BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"

binary="$1"
segv_status=139
sanitizer_status=23
# The game opens three connections to the server as it starts: a short one
# that reads the display's scale, then Allegro's two, one for its events and
# one for drawing.
game_connections=3
crashes=()

game_connected_or_ended() {
    client_connected "$GAME_PID" "$game_connections" || game_ended
}

# Starts the game in a new X server and waits until it has connected; keeps
# the time then in CONNECTED_US.
start_game_connected() {
    start_x_server
    start_game "$binary"
    wait_until "$PATIENCE" game_connected_or_ended ||
        fail "the game did not connect to the X server: see $WORK_DIR/xvfb.log"
    CONNECTED_US="$(now_us)"
}

# One whole start, from the connection to the first frame, measured in
# CONNECTED_MS; then Escape.
time_a_start() {
    start_game_connected
    wait_game_ready
    CONNECTED_MS=$((($(now_us) - CONNECTED_US) / 1000))
    note "a start took $STARTUP_MS ms, $CONNECTED_MS ms of them once connected"
    press_keys Escape
    expect_exit 0
    stop_x_server
}

# Stops the server SHARE per cent of a start after the game's connection and
# judges the end.
lose_display_at() {
    local share="$1" status=0 moment
    moment=$((CONNECTED_MS * share / 100))
    local when="the display lost $moment ms ($share% of a start) after the connection"
    start_game_connected
    sleep "$(printf '%d.%03d' $((moment / 1000)) $((moment % 1000)))"
    stop_x_server
    wait_game_exit "$(prompt_exit_seconds)" || status=$?
    note "$when: status $status"
    if mesa_crash "$status"; then
        crashes+=("$moment ms")
    elif [ "$status" -ne 1 ]; then
        fail "$when: exit status $status, expected 1"
    elif [ "$(game_stdout)" = "Failed to create display" ]; then
        expect_stderr_empty
    else
        # Mesa 25's GLX writes a line of its own when the display goes
        # while it makes its screen ("glx: failed to create drisw screen"),
        # before the game's.
        expect_stderr_line "$LOST_DISPLAY_LINE" '^glx: '
        [[ "$CONSTRUCTION_TEXT" == "$(game_stdout)"* ]] ||
            fail "$when: standard output '$(game_stdout)'"
    fi
}

# The crash in Mesa's GLX comes while the window is made: before the game has
# written anything, or, sanitized, with a report that runs through
# glXGetFBConfigs.
mesa_crash() {
    local status="$1"
    case "$status" in
        "$segv_status") [ ! -s "$WORK_DIR/game.out" ] && [ ! -s "$WORK_DIR/game.err" ] ;;
        "$sanitizer_status") grep -q 'SEGV' "$WORK_DIR/game.err" &&
            grep -q 'in glXGetFBConfigs' "$WORK_DIR/game.err" ;;
        *) false ;;
    esac
}

time_a_start
for share in 0 3 6 10 15 20 25 30 40 50 60 70 80 100 120; do
    lose_display_at "$share"
done
if [ ${#crashes[@]} -gt 0 ]; then
    skip "no hang, every other ending right; Mesa's GLX crashed ${#crashes[@]} times, at ${crashes[*]}"
fi
