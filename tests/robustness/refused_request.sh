#!/usr/bin/env bash
# An X server that refuses a request of a game with nothing wrong with it
# (Xwayland under GNOME Shell has answered Allegro's read of a window
# property so) leaves the game playing. The game reaches its X server
# through a proxy of its own display, which answers the property read that
# Allegro makes after the window has moved with an X error: BadMatch the
# first time, BadAtom the second. The game writes one line for each, naming
# the request and the error, plays on (Right walks the player, as the
# window's pictures show) and ends with status 0 on Escape, its standard
# output as always and its standard error those two lines.
# Usage: refused_request.sh BINARY PROXY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/moves.sh"

binary="$1" proxy="$2"

# The proxy's display number, once it listens there.
proxy_display() {
    sed -n 's/^display \([0-9]*\)$/\1/p' "$WORK_DIR/proxy.log"
}

proxy_listening() {
    [ -n "$(proxy_display)" ]
}

proxy_refused_with() {
    grep -q "with X error $1\$" "$WORK_DIR/proxy.log"
}

game_stderr_lines() {
    wc -l <"$WORK_DIR/game.err"
}

game_wrote_lines() {
    (($(game_stderr_lines) >= $1)) || game_ended
}

proxy_refused_or_game_ended() {
    proxy_refused_with "$1" || game_ended
}

# Fails, with the game's status and standard error, unless it still plays.
# A game that ends on a refusal may write its line just before it goes, and
# be seen to go only at the next look.
expect_game_plays_on() {
    local status=0
    if game_ended; then
        wait_game_exit || status=$?
        fail "the game ended with status $status once the server had refused its requests"
    fi
}

# Has the proxy answer the next property read with the error that SIGNAL
# stands for, CODE, and moves the game's window to X, 40, for Allegro to read
# the window's state anew; waits for the game's line about it.
refuse_property_read() {
    local signal="$1" code="$2" x="$3" lines
    lines="$(game_stderr_lines)"
    kill "-$signal" "$PROXY_PID"
    # A game that ends on the error takes its window with it, and the move
    # then fails; the game's ending says more.
    xdotool windowmove --sync "$GAME_WINDOW" "$x" 40 2>/dev/null || true
    wait_until "$PATIENCE" proxy_refused_or_game_ended "$code" ||
        fail "no property read after the window moved to $x, 40: see $WORK_DIR/proxy.log"
    wait_until "$PATIENCE" game_wrote_lines $((lines + 1)) || true
    expect_game_plays_on
}

# Fails unless line NUMBER of the game's standard error is a refusal's line
# that also matches PATTERN.
expect_refusal_line() {
    local number="$1" pattern="$2" line
    line="$(sed -n "${number}p" "$WORK_DIR/game.err")"
    if ! grep -Eq -- "$REFUSED_REQUEST_LINE" <<<"$line" || ! grep -Eq -- "$pattern" <<<"$line"; then
        fail "standard error's line $number was '$line', expected one like '$pattern'"
    fi
}

start_x_server
start_helper proxy "$proxy" "${DISPLAY#:}"
PROXY_PID="$HELPER_PID"
wait_until "$PATIENCE" proxy_listening || fail "the proxy did not listen: see $WORK_DIR/proxy.log"
# Only the game goes through the proxy; the test's own tools reach the server.
DISPLAY=":$(proxy_display)" start_game "$binary"
wait_game_ready
STANDING="$(wait_player yellow)" || fail "the player never stood"

refuse_property_read USR1 8 50
refuse_property_read USR2 5 90
expect_game_plays_on
hold_right_walking
release_keys Right
press_keys Escape
expect_exit 0
expect_stdout "$CONSTRUCTION_TEXT"
(($(game_stderr_lines) == 2)) ||
    fail "standard error was '$(cat "$WORK_DIR/game.err")', expected one line for each refusal"
expect_refusal_line 1 'X error 8 \(BadMatch .*\) on request 20\.0, serial [0-9]+, resource 0x'
expect_refusal_line 2 'X error 5 \(BadAtom .*\) on request 20\.0, serial [0-9]+, resource 0x'
