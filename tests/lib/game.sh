#!/usr/bin/env bash
# The real game as a user meets it: started as from a terminal, its window
# found and waited for, its standard output, error and exit status judged.
# Scripts source this file after ./report.sh, ./processes.sh and
# ./picture.sh; a close request needs the close_window tool of tests/e2e,
# named by $CLOSE_WINDOW_TOOL.

GAME_PID=""
GAME_WINDOW=""
# How long the last start took from the launch to the first frame, in ms: a
# measure of this machine, as loaded as it is in this very run.
STARTUP_MS=""
GAME_LAUNCHED_US=""

# What a normal start writes: the world, then its four platforms and the
# player, all run together.
# shellcheck disable=SC2034  # read by the scripts that source this file
CONSTRUCTION_TEXT="construction of myworld$(printf 'construction of an actor%.0s' 1 2 3 4 5)"

# The line on standard error of a game that has lost its X server, of one
# whose window another client (or a dying compositor) destroyed, and either.
# shellcheck disable=SC2034  # read by the scripts that source this file
LOST_DISPLAY_LINE='^Lost the connection to the display$'
# shellcheck disable=SC2034  # read by the scripts that source this file
WINDOW_DESTROYED_LINE="^The game's window was destroyed$"
# shellcheck disable=SC2034  # read by the scripts that source this file
DISPLAY_GONE_LINE="$LOST_DISPLAY_LINE|$WINDOW_DESTROYED_LINE"
# The line of a request that the server refused, after which the game plays
# on: the error's code (and Xlib's name for it), the request's major and
# minor codes, its serial and the resource it named.
# shellcheck disable=SC2034  # read by the scripts that source this file
REFUSED_REQUEST_LINE='^The display refused a request; playing on: X error [0-9]+( \(.+\))? on request [0-9]+\.[0-9]+, serial [0-9]+, resource 0x[0-9a-f]+$'

# A sanitized game checks for leaks as it exits. Leaks inside the system's
# graphics stack are suppressed, and any sanitizer report turns the exit
# status into 23, which no outcome of the game itself shares.
game_supp="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lsan.supp"
export LSAN_OPTIONS="suppressions=$game_supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export ASAN_OPTIONS="exitcode=23${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="exitcode=23:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
unset game_supp

# Mesa unloads its software rasteriser before a sanitized game's leak check
# runs, so the check could not name that driver's frames and no suppression
# would match them. Preloading the driver (after the sanitizer runtime, which
# must come first) keeps it loaded until the end.
sanitizer_preload() {
    local binary="$1" runtime driver
    # A name from PATH, or a script such as valgrind, has no sanitizer runtime of its own.
    runtime="$(ldd "$(command -v "$binary")" 2>/dev/null | awk '/libasan/ { print $3 }')" || true
    [ -n "$runtime" ] || return 0
    for driver in /usr/lib/*/dri/swrast_dri.so; do
        if [ -e "$driver" ]; then
            echo "LD_PRELOAD=$runtime:$driver"
            break
        fi
    done
    return 0
}

# Starts BINARY with its standard output in $WORK_DIR/game.out and its
# standard error in $WORK_DIR/game.err. A script starts its background jobs
# with SIGINT ignored; the game starts as from a terminal, with every signal
# handled the default way.
start_game() {
    local binary="$1"
    shift
    local preload
    preload="$(sanitizer_preload "$binary")"
    GAME_WINDOW=""
    GAME_LAUNCHED_US="$(now_us)"
    "${WITH_SCRIPT[@]}" env --default-signal ${preload:+"$preload"} "$binary" "$@" \
        >"$WORK_DIR/game.out" 2>"$WORK_DIR/game.err" &
    GAME_PID=$!
}

game_stdout() {
    cat "$WORK_DIR/game.out"
}

# Fails unless the game's standard output is exactly TEXT, line breaks included.
expect_stdout() {
    local expected="$1"
    cmp -s <(printf '%s' "$expected") "$WORK_DIR/game.out" ||
        fail "standard output was '$(game_stdout)', expected '$expected'"
}

# Fails unless the game's standard error is one line, which matches the
# extended regular expression PATTERN. Lines that match LIBRARY_LINES, where
# given, are a library's own and are left out first.
expect_stderr_line() {
    local pattern="$1" library_lines="${2:-}" game_err="$WORK_DIR/game.err" besides="" lines
    if [ -n "$library_lines" ]; then
        game_err="$WORK_DIR/game.err.own"
        grep -Ev -- "$library_lines" "$WORK_DIR/game.err" >"$game_err" || true
        besides=" besides lines like '$library_lines'"
    fi
    lines="$(wc -l <"$game_err")"
    if [ "$lines" -ne 1 ] || ! grep -Eq -- "$pattern" "$game_err"; then
        fail "standard error was '$(cat "$WORK_DIR/game.err")', expected one line like '$pattern'$besides"
    fi
}

expect_stderr_empty() {
    [ ! -s "$WORK_DIR/game.err" ] ||
        fail "standard error was '$(cat "$WORK_DIR/game.err")', expected nothing"
}

game_running() {
    kill -0 "$GAME_PID" 2>/dev/null
}

game_ended() {
    ! game_running
}

# Waits, at most SECONDS (by default $PATIENCE), for the game to end and
# returns its exit status. A game still running then is killed and 124
# returned, as timeout(1) does.
wait_game_exit() {
    local seconds="${1:-$PATIENCE}" status=0
    if ! wait_until "$seconds" game_ended; then
        note "the game was still running after ${seconds}s"
        stop_process "$GAME_PID"
        GAME_PID=""
        return 124
    fi
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    if [ -s "$WORK_DIR/game.err" ]; then
        note "the game's standard error:"
        cat "$WORK_DIR/game.err" >&2
    fi
    return "$status"
}

# Fails unless the game ends with exit status STATUS, within SECONDS if given.
expect_exit() {
    local expected="$1" seconds="${2:-$PATIENCE}" status=0
    wait_game_exit "$seconds" || status=$?
    [ "$status" -eq "$expected" ] || fail "exit status $status, expected $expected"
}

# How long, in whole seconds, a game that is to end at once (its display
# lost, a signal) may take on this machine in this run: 2 s, and as long
# again as its start-up took, from the launch to the first frame. Ending is
# far less work than starting, so a game that takes longer hangs.
prompt_exit_seconds() {
    echo $((2 + (${STARTUP_MS:?no start-up was timed} + 999) / 1000))
}

# Runs COMMAND, which is to end the game, and fails unless the game ends with
# exit status STATUS promptly (prompt_exit_seconds) once the command is done
# (a stopped X server is gone then); notes how long after the command's
# start the game ended, to the nearest poll of wait_game_exit.
expect_exit_on() {
    local status="$1"
    shift
    local start seconds
    start="$(now_us)"
    seconds="$(prompt_exit_seconds)"
    "$@"
    expect_exit "$status" "$seconds"
    note "the game ended with status $status $((($(now_us) - start) / 1000)) ms after '$*'" \
        "(allowed: ${seconds}s, the start-up took ${STARTUP_MS} ms)"
}

window_shown() {
    GAME_WINDOW="$(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null | head -n 1)" ||
        true
    [ -n "$GAME_WINDOW" ]
}

# The wait for a window ends early when the game does.
window_shown_or_game_ended() {
    window_shown || game_ended
}

# Waits for the game's window to be shown and keeps its id in GAME_WINDOW. A
# game that ended before showing one says why on its standard error, which
# goes into the test's log with the failure.
wait_window() {
    wait_until "$PATIENCE" window_shown_or_game_ended || true
    [ -n "$GAME_WINDOW" ] && return 0
    if game_ended; then
        note "the game ended first; its standard output was '$(game_stdout)', its standard error:"
        cat "$WORK_DIR/game.err" >&2
        fail "the game ended without showing a window"
    fi
    fail "the game showed no window within ${PATIENCE}s"
}

first_frame_or_game_ended() {
    window_shows 2 2 "$SKY" || game_ended
}

# The window is shown before the game listens to its keyboard; the first
# frame comes after, so a key sent once the sky is drawn is never lost.
# Keeps in STARTUP_MS how long the start took.
wait_game_ready() {
    wait_window
    if ! wait_until "$PATIENCE" first_frame_or_game_ended || game_ended; then
        fail "the game drew no frame: see $WORK_DIR/probe.png"
    fi
    STARTUP_MS=$((($(now_us) - GAME_LAUNCHED_US) / 1000))
}

# Starts the game on the display there is and waits until the player stands
# on the first platform; keeps the player, as find_player prints it, in
# STANDING.
# shellcheck disable=SC2034  # read by the scripts that source this file
start_game_standing() {
    start_game "$@"
    wait_game_ready
    STANDING="$(wait_player yellow)" || fail "the player never stood"
}

# The same in an X server of its own.
start_standing() {
    start_x_server
    start_game_standing "$@"
}

# A close request as a window manager sends it when the user closes the window.
send_close_request() {
    "${CLOSE_WINDOW_TOOL:?names the close_window tool}" "$GAME_WINDOW"
}

# Stops the game's process, so that every event sent meanwhile waits in the
# X server and reaches the game's queue at once when thaw_game runs.
freeze_game() {
    kill -STOP "$GAME_PID"
}

thaw_game() {
    kill -CONT "$GAME_PID"
}
