#!/usr/bin/env bash
# The work folder of a test script and the programs it starts. Scripts
# source this file after `set -euo pipefail` and ./report.sh.
#
# Sourcing it makes a work folder, $WORK_DIR, for the game's output and the
# screenshots, below $WORK_ROOT (by default $TMPDIR or /tmp), and sets an
# EXIT trap that stops the programs started here (nothing else) and removes
# that folder, unless the script failed: then it stays for a look at what
# the game showed. A script that needs an EXIT trap of its own calls clean_up
# from it. Every program starts with the kernel told to stop it when this
# script is gone (setpriv --pdeathsig), so that one killed outright, as a
# test runner's timeout may do, leaves nothing behind.

WORK_ROOT="${WORK_ROOT:-${TMPDIR:-/tmp}}"
mkdir -p "$WORK_ROOT"
WORK_DIR="$(mktemp -d "$WORK_ROOT/blockhop-test.XXXXXX")"
# Folders that go whatever the outcome (private sockets, say).
PRIVATE_DIRS=()
# Other programs a script starts (an X server, a window manager, a second
# window), in the order they were started.
HELPER_PIDS=()
# The programs that the game's session lives on (its X server, its
# compositor, its window manager), as "PID NAME": once one of them has ended,
# nothing a test waits for can come (see wait_until).
SESSION_PROGRAMS=()

# How long a wait for something that must come holds before it counts as a
# hang. Long, so that a loaded machine never meets it: a test waits for the
# event it needs, and ends as soon as it comes.
PATIENCE="${PATIENCE:-90}"

# Programs started here read and write none of the user's settings.
mkdir -p "$WORK_DIR/config" "$WORK_DIR/cache"
export XDG_CONFIG_HOME="$WORK_DIR/config" XDG_CACHE_HOME="$WORK_DIR/cache"

stop_process() {
    local pid="$1"
    forget_session_program "$pid"
    if [ -n "$pid" ] && kill "$pid" 2>/dev/null; then
        # A process held stopped (freeze_game) meets the signal once it goes on.
        kill -CONT "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
}

# Stops the helpers in the reverse order of their start.
stop_helpers() {
    local i
    for ((i = ${#HELPER_PIDS[@]} - 1; i >= 0; i--)); do
        stop_process "${HELPER_PIDS[i]}"
    done
    HELPER_PIDS=()
}

# After a failure, how the game stood: still running, or ended, with its
# exit status; and its standard error, so that the log shows why a game that
# ended under the test did. Once for a script.
GAME_REPORTED=""
report_game() {
    local status=0
    [ -n "${GAME_PID:-}" ] && [ -z "$GAME_REPORTED" ] || return 0
    GAME_REPORTED=yes
    if kill -0 "$GAME_PID" 2>/dev/null; then
        note "the game was still running"
    else
        wait "$GAME_PID" 2>/dev/null || status=$?
        GAME_PID=""
        note "the game had ended, with exit status $status"
    fi
    if [ -s "$WORK_DIR/game.err" ]; then
        note "the game's standard error:"
        cat "$WORK_DIR/game.err" >&2
    fi
}

# The game (of ./game.sh) goes first, then the helpers, then the X server
# (of ./x_server.sh) that they all showed their windows on.
clean_up() {
    local status=$?
    if [ "$status" -ne 0 ] && [ "$status" -ne "$SKIPPED_STATUS" ]; then
        report_game
    fi
    stop_process "${GAME_PID:-}"
    stop_helpers
    stop_process "${X_SERVER_PID:-}"
    rm -rf "${PRIVATE_DIRS[@]}"
    if [ "$status" -eq 0 ] || [ "$status" -eq "$SKIPPED_STATUS" ]; then
        rm -rf "$WORK_DIR"
    else
        note "kept the game's output and screenshots in $WORK_DIR"
    fi
    return "$status"
}
trap clean_up EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Put before a command started in the background, it makes the command end
# with this script, however this script ends. (An array, not a function: a
# function in the background would run in a subshell of its own, whose id is
# not the command's.)
WITH_SCRIPT=(setpriv --pdeathsig TERM --)

# Has PID, a process that a program started here started in turn, stopped
# with the helpers.
own_process() {
    HELPER_PIDS+=("$1")
}

# Starts COMMAND as a helper, with its standard output and error in
# $WORK_DIR/NAME.log, and keeps its id in HELPER_PID.
start_helper() {
    local name="$1"
    shift
    "${WITH_SCRIPT[@]}" "$@" </dev/null >"$WORK_DIR/$name.log" 2>&1 &
    HELPER_PID=$!
    own_process "$HELPER_PID"
}

# Has the helper PID, named NAME, watched as a program the game's session
# lives on: a wait ends as soon as it has gone. One stopped on purpose with
# stop_process, or forgotten with forget_session_program, is watched no more.
watch_session_program() {
    SESSION_PROGRAMS+=("$1 $2")
}

forget_session_program() {
    local pid="$1" kept=() entry
    for entry in "${SESSION_PROGRAMS[@]}"; do
        [ "${entry%% *}" = "$pid" ] || kept+=("$entry")
    done
    SESSION_PROGRAMS=("${kept[@]}")
}

# Succeeds, keeping the reason in LOST_CAUSE, when the game (of ./game.sh)
# has ended or a program that its session lives on has.
session_lost() {
    local entry
    LOST_CAUSE=""
    if [ -n "${GAME_PID:-}" ] && ! kill -0 "$GAME_PID" 2>/dev/null; then
        LOST_CAUSE="the game has ended"
    fi
    for entry in "${SESSION_PROGRAMS[@]}"; do
        if ! kill -0 "${entry%% *}" 2>/dev/null; then
            LOST_CAUSE+="${LOST_CAUSE:+, and }${entry#* } (process ${entry%% *}) has ended"
        fi
    done
    [ -n "$LOST_CAUSE" ]
}

# A short private folder, for sockets: a Unix socket's path may be no longer
# than 107 bytes, which a deep build folder passes.
make_private_dir() {
    PRIVATE_DIR="$(mktemp -d /tmp/blockhop.XXXXXX)"
    PRIVATE_DIRS+=("$PRIVATE_DIR")
}

# The time now, in microseconds.
now_us() {
    echo "${EPOCHREALTIME//[.,]/}"
}

# Runs COMMAND until it succeeds; fails once SECONDS (whole seconds) have
# passed, or at once, saying why, when what it waits for can no longer come:
# the game has ended, or a program its session lives on has (see
# session_lost). The patience is for a slow machine, never for a lost cause.
# A wait for an ending, whose COMMAND is named so (*_ended, *_ended_after,
# *_gone), is for something that comes whoever else has gone, and only the
# time ends it.
wait_until() {
    local seconds="$1"
    shift
    local deadline=$(($(now_us) + seconds * 1000000))
    until "$@"; do
        if ! waits_for_an_ending "$1" && session_lost; then
            note "gave up waiting for '$*': $LOST_CAUSE"
            return 1
        fi
        if (($(now_us) >= deadline)); then
            return 1
        fi
        sleep 0.05
    done
}

waits_for_an_ending() {
    case "$1" in
        *_ended | *_ended_after | *_gone) return 0 ;;
        *) return 1 ;;
    esac
}
