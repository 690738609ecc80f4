#!/usr/bin/env bash
# Drives the real blockhop binary as a user meets it: in a private X server
# (Xvfb), through real key events (xdotool), judged by screenshots, its
# standard output and its exit status. Test scripts source this file after
# `set -euo pipefail`.
#
# Sourcing it makes a work directory, $E2E_DIR, for the game's output and the
# screenshots, below $E2E_WORK_ROOT (by default $TMPDIR or /tmp), and sets an
# EXIT trap that stops the game, the helper programs and the X server started
# here (nothing else) and removes that directory, unless the script failed:
# then it stays for a look at what the game showed. A script that needs an
# EXIT trap of its own calls e2e_cleanup from it. A script that cannot run
# here calls e2e_skip, which exits with $E2E_SKIPPED.
#
# Needs Xvfb, xdotool, xwd, ImageMagick's convert and, for close requests,
# the e2e_close_window tool of this directory, named by $E2E_CLOSE_WINDOW.

E2E_WORK_ROOT="${E2E_WORK_ROOT:-${TMPDIR:-/tmp}}"
mkdir -p "$E2E_WORK_ROOT"
E2E_DIR="$(mktemp -d "$E2E_WORK_ROOT/blockhop-e2e.XXXXXX")"
E2E_XVFB_PID=""
E2E_GAME_PID=""
E2E_WINDOW=""
E2E_PLAYER=""
E2E_XVFB_GUARD=""
E2E_GAME_GUARD=""
# Other programs a script starts (a window manager, a second window), each
# with its guard, in the order they were started.
E2E_HELPER_PIDS=()
E2E_HELPER_GUARDS=()
# The status of a script that skips itself; CTest counts it as skipped.
E2E_SKIPPED=77

# The game's colours, as "red,green,blue".
E2E_SKY=128,192,255
E2E_GREEN=64,192,64
E2E_BLACK=0,0,0
E2E_YELLOW=255,255,0
E2E_ORANGE=255,128,0

# What a normal start writes: the world, then its four platforms and the
# player, all run together.
# shellcheck disable=SC2034  # read by the scripts that source this file
E2E_CONSTRUCTION_TEXT="construction of myworld$(printf 'construction of an actor%.0s' 1 2 3 4 5)"

# The line on standard error of a game that has lost its X server, and of one
# whose request the server refused because its window had gone.
# shellcheck disable=SC2034  # read by the scripts that source this file
E2E_LOST_DISPLAY='^Lost the connection to the display$'
# shellcheck disable=SC2034  # read by the scripts that source this file
E2E_REFUSED_REQUEST='^The display refused a request: X error [0-9]+ on request [0-9]+\.[0-9]+$'

# A sanitized game checks for leaks as it exits. Leaks inside the system's
# graphics stack are suppressed, and any sanitizer report turns the exit
# status into 23, which no outcome of the game itself shares.
e2e_supp="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lsan.supp"
export LSAN_OPTIONS="suppressions=$e2e_supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export ASAN_OPTIONS="exitcode=23${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="exitcode=23:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
unset e2e_supp

# The level as the tests state it for the model's tests too, so that the
# pictures and the model are held to one level.
E2E_LEVEL_LAYOUT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../common" && pwd)/LevelLayout.hpp"

e2e_log() {
    echo "e2e: $*" >&2
}

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

e2e_skip() {
    echo "SKIP: $*" >&2
    exit "$E2E_SKIPPED"
}

# Skips the script unless every PROGRAM is on PATH.
e2e_require() {
    local program
    for program in "$@"; do
        command -v "$program" >/dev/null || e2e_skip "$program is not installed"
    done
}

e2e_stop() {
    local pid="$1"
    if [ -n "$pid" ] && kill "$pid" 2>/dev/null; then
        wait "$pid" 2>/dev/null || true
    fi
}

# Forgets the game once it has ended or been stopped, and its guard with it.
e2e_forget_game() {
    e2e_stop "$E2E_GAME_GUARD"
    E2E_GAME_PID=""
    E2E_GAME_GUARD=""
}

# Stops the helpers in the reverse order of their start, and their guards.
e2e_stop_helpers() {
    local i
    for ((i = ${#E2E_HELPER_PIDS[@]} - 1; i >= 0; i--)); do
        e2e_stop "${E2E_HELPER_PIDS[i]}"
        e2e_stop "${E2E_HELPER_GUARDS[i]}"
    done
    E2E_HELPER_PIDS=()
    E2E_HELPER_GUARDS=()
}

# Stops the X server started here, and its guard; a game still running in it
# loses its display.
e2e_stop_xvfb() {
    e2e_stop "$E2E_XVFB_PID"
    e2e_stop "$E2E_XVFB_GUARD"
    E2E_XVFB_PID=""
    E2E_XVFB_GUARD=""
}

e2e_cleanup() {
    local status=$?
    e2e_stop "$E2E_GAME_PID"
    e2e_forget_game
    e2e_stop_helpers
    e2e_stop_xvfb
    if [ "$status" -eq 0 ] || [ "$status" -eq "$E2E_SKIPPED" ]; then
        rm -rf "$E2E_DIR"
    else
        e2e_log "kept the game's output and screenshots in $E2E_DIR"
    fi
    return "$status"
}
trap e2e_cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# A script killed outright (SIGKILL, as a test runner's timeout may do) runs
# no trap, so a guard, whose id is left in E2E_GUARD, stops PID once this
# script is gone.
e2e_guard() {
    local pid="$1" script=$$
    (
        while kill -0 "$script" 2>/dev/null; do
            sleep 1
        done
        kill "$pid"
    ) </dev/null >/dev/null 2>&1 &
    E2E_GUARD=$!
}

# Has PID, a process that a program started here started in turn, stopped
# with the helpers.
e2e_own() {
    local pid="$1"
    e2e_guard "$pid"
    E2E_HELPER_PIDS+=("$pid")
    E2E_HELPER_GUARDS+=("$E2E_GUARD")
}

# Starts COMMAND as a helper, with its standard output and error in
# $E2E_DIR/NAME.log, and keeps its id in E2E_HELPER.
e2e_start_helper() {
    local name="$1"
    shift
    "$@" </dev/null >"$E2E_DIR/$name.log" 2>&1 &
    E2E_HELPER=$!
    e2e_own "$E2E_HELPER"
}

# Runs COMMAND until it succeeds; fails once SECONDS (whole seconds) have passed.
e2e_poll() {
    local seconds="$1"
    shift
    local deadline=$((${EPOCHREALTIME//[.,]/} + seconds * 1000000))
    until "$@"; do
        if ((${EPOCHREALTIME//[.,]/} >= deadline)); then
            return 1
        fi
        sleep 0.05
    done
}

# Starts a private X server with a screen of SCREEN (by default 800x600x24)
# and any further ARGUMENTs of Xvfb's, on a display that it picks itself, so
# that parallel tests never meet, and points DISPLAY at it. Key auto-repeat is
# put off to a minute, so a held key sends one key-down event and no repeats.
# shellcheck disable=SC2120  # the desktop and robustness tests give a screen of their own
e2e_start_xvfb() {
    local screen="${1:-800x600x24}"
    shift $(($# > 0 ? 1 : 0))
    local number="$E2E_DIR/display-number"
    Xvfb -displayfd 3 -noreset -ardelay 60000 -screen 0 "$screen" "$@" \
        3>"$number" >"$E2E_DIR/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    e2e_guard "$E2E_XVFB_PID"
    E2E_XVFB_GUARD=$E2E_GUARD
    e2e_poll 10 test -s "$number" || e2e_fail "Xvfb did not start: see $E2E_DIR/xvfb.log"
    DISPLAY=":$(head -n 1 "$number")"
    export DISPLAY
}

# Points DISPLAY at the same server through TCP on the loopback, the way ssh
# -X forwards a display; the server must listen there (Xvfb's -listen tcp).
e2e_reach_display_over_tcp() {
    DISPLAY="127.0.0.1$DISPLAY"
}

# Mesa unloads its software rasteriser before a sanitized game's leak check
# runs, so the check could not name that driver's frames and no suppression
# would match them. Preloading the driver (after the sanitizer runtime, which
# must come first) keeps it loaded until the end.
e2e_sanitizer_preload() {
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

# Starts BINARY with its standard output in $E2E_DIR/game.out and its
# standard error in $E2E_DIR/game.err. A script starts its background jobs
# with SIGINT ignored; the game starts as from a terminal, with every signal
# handled the default way.
e2e_start_game() {
    local binary="$1"
    shift
    local preload
    preload="$(e2e_sanitizer_preload "$binary")"
    env --default-signal ${preload:+"$preload"} "$binary" "$@" \
        >"$E2E_DIR/game.out" 2>"$E2E_DIR/game.err" &
    E2E_GAME_PID=$!
    e2e_guard "$E2E_GAME_PID"
    E2E_GAME_GUARD=$E2E_GUARD
}

e2e_game_stdout() {
    cat "$E2E_DIR/game.out"
}

# Fails unless the game's standard output is exactly TEXT, line breaks included.
e2e_expect_stdout() {
    local expected="$1"
    cmp -s <(printf '%s' "$expected") "$E2E_DIR/game.out" ||
        e2e_fail "standard output was '$(e2e_game_stdout)', expected '$expected'"
}

# Fails unless the game's standard error is one line, which matches the
# extended regular expression PATTERN.
e2e_expect_stderr() {
    local pattern="$1" lines
    lines="$(wc -l <"$E2E_DIR/game.err")"
    if [ "$lines" -ne 1 ] || ! grep -Eq -- "$pattern" "$E2E_DIR/game.err"; then
        e2e_fail "standard error was '$(cat "$E2E_DIR/game.err")', expected one line like '$pattern'"
    fi
}

e2e_expect_stderr_empty() {
    [ ! -s "$E2E_DIR/game.err" ] ||
        e2e_fail "standard error was '$(cat "$E2E_DIR/game.err")', expected nothing"
}

e2e_game_running() {
    kill -0 "$E2E_GAME_PID" 2>/dev/null
}

e2e_game_ended() {
    ! e2e_game_running
}

# Waits, at most SECONDS, for the game to end and returns its exit status. A
# game still running then is killed and 124 returned, as timeout(1) does.
e2e_wait_exit() {
    local seconds="${1:-20}" status=0
    if ! e2e_poll "$seconds" e2e_game_ended; then
        e2e_log "the game was still running after ${seconds}s"
        e2e_stop "$E2E_GAME_PID"
        e2e_forget_game
        return 124
    fi
    wait "$E2E_GAME_PID" || status=$?
    e2e_forget_game
    if [ -s "$E2E_DIR/game.err" ]; then
        e2e_log "the game's standard error:"
        cat "$E2E_DIR/game.err" >&2
    fi
    return "$status"
}

# Fails unless the game ends within SECONDS with exit status STATUS.
e2e_expect_exit() {
    local expected="$1" seconds="${2:-20}" status=0
    e2e_wait_exit "$seconds" || status=$?
    [ "$status" -eq "$expected" ] || e2e_fail "exit status $status, expected $expected"
}

e2e_window_shown() {
    E2E_WINDOW="$(xdotool search --onlyvisible --pid "$E2E_GAME_PID" 2>/dev/null | head -n 1)" ||
        true
    [ -n "$E2E_WINDOW" ]
}

# The wait for a window ends early when the game does.
e2e_window_shown_or_game_ended() {
    e2e_window_shown || e2e_game_ended
}

# Waits, at most SECONDS, for the game's window to be shown and keeps its id
# in E2E_WINDOW. A game that ended before showing one says why on its
# standard error, which goes into the test's log with the failure.
e2e_wait_window() {
    local seconds="${1:-20}"
    e2e_poll "$seconds" e2e_window_shown_or_game_ended || true
    [ -n "$E2E_WINDOW" ] && return 0
    if e2e_game_ended; then
        e2e_log "the game ended first; its standard output was '$(cat "$E2E_DIR/game.out")', its standard error:"
        cat "$E2E_DIR/game.err" >&2
        e2e_fail "the game ended without showing a window"
    fi
    e2e_fail "the game showed no window within ${seconds}s"
}

# The window is shown before the game listens to its keyboard; the first
# frame comes after, so a key sent once the sky is drawn is never lost. A
# slow run (under valgrind, say) gives it more than the 20 seconds.
# shellcheck disable=SC2120  # the valgrind test gives a longer wait
e2e_wait_game_ready() {
    local seconds="${1:-20}"
    e2e_wait_window "$seconds"
    e2e_poll "$seconds" e2e_window_shows 2 2 "$E2E_SKY" ||
        e2e_fail "the game drew no frame: see $E2E_DIR/probe.png"
}

# Starts the game on the display there is and waits until the player stands
# on the first platform; keeps the player, as e2e_player prints it, in
# E2E_STANDING.
e2e_start_game_standing() {
    e2e_start_game "$@"
    e2e_wait_game_ready
    E2E_STANDING="$(e2e_wait_player 10 yellow)" || e2e_fail "the player never stood"
}

# The same in an X server of its own.
e2e_start_standing() {
    e2e_start_xvfb
    e2e_start_game_standing "$@"
}

# KEY names are xdotool's (X keysyms): Left, Right, Up, Down, Escape, space.
e2e_key() {
    xdotool key "$@"
}

e2e_key_down() {
    xdotool keydown "$@"
}

e2e_key_up() {
    xdotool keyup "$@"
}

# A close request as a window manager sends it when the user closes the window.
e2e_close_request() {
    "${E2E_CLOSE_WINDOW:?names the e2e_close_window tool}" "$E2E_WINDOW"
}

# Writes a PNG of the game's window, or of the whole screen while it has none.
e2e_screenshot() {
    local file="$1"
    local source=(-root)
    if [ -n "$E2E_WINDOW" ]; then
        source=(-id "$E2E_WINDOW")
    fi
    xwd "${source[@]}" -silent | convert xwd:- "$file"
}

# Prints the colour of each X,Y point of a picture as "red,green,blue", one a line.
e2e_pixels() {
    local file="$1" format="" point
    shift
    for point in "$@"; do
        format+="%[fx:int(255*p{$point}.r+0.5)],%[fx:int(255*p{$point}.g+0.5)],"
        format+="%[fx:int(255*p{$point}.b+0.5)]\n"
    done
    convert "$file" -format "$format" info:
}

# Prints the smallest box that holds every pixel of COLOUR in a picture, as
# "left top right bottom" with right and bottom just outside it; fails when
# no pixel has that colour.
e2e_bbox() {
    local file="$1" colour="$2" geometry width height left top
    geometry="$(convert "$file" +transparent "rgb($colour)" -format '%@' info: 2>/dev/null)"
    IFS='x+' read -r width height left top <<<"$geometry"
    [ "${width:-0}" -gt 0 ] || return 1
    echo "$left $top $((left + width)) $((top + height))"
}

# Succeeds when the pixel X,Y of the window has COLOUR now.
e2e_window_shows() {
    local x="$1" y="$2" colour="$3"
    e2e_screenshot "$E2E_DIR/probe.png" || return 1
    [ "$(e2e_pixels "$E2E_DIR/probe.png" "$x,$y")" = "$colour" ]
}

# Adds, for e2e_expect_level_picture, that the point X,Y shows COLOUR, with
# a LABEL that names what is seen there.
e2e_expect_point() {
    points+=("$1,$2")
    colours+=("$3")
    labels+=("$4")
}

# Adds the points of a box from LEFT, TOP to RIGHT, BOTTOM filled with FILL:
# its middle, and across each edge the colour outside, the outline and the
# fill. Below the box lies BELOW.
e2e_expect_box() {
    local name="$1" left="$2" top="$3" right="$4" bottom="$5" fill="$6" below="$7"
    local x=$(((left + right) / 2)) y=$(((top + bottom) / 2))
    e2e_expect_point "$x" "$y" "$fill" "$name: middle"
    e2e_expect_point $((left - 3)) "$y" "$E2E_SKY" "$name: left of it"
    e2e_expect_point $((right + 3)) "$y" "$E2E_SKY" "$name: right of it"
    e2e_expect_point "$x" $((top - 3)) "$E2E_SKY" "$name: above it"
    e2e_expect_point "$x" $((bottom + 3)) "$below" "$name: below it"
    e2e_expect_point $((left + 3)) "$y" "$fill" "$name: inside its left edge"
    e2e_expect_point $((right - 3)) "$y" "$fill" "$name: inside its right edge"
    e2e_expect_point "$x" $((top + 3)) "$fill" "$name: inside its top edge"
    e2e_expect_point "$x" $((bottom - 3)) "$fill" "$name: inside its bottom edge"
    local offset
    for offset in -1 0; do
        e2e_expect_point $((left + offset)) "$y" "$E2E_BLACK" "$name: outline on its left edge"
        e2e_expect_point $((right + offset)) "$y" "$E2E_BLACK" "$name: outline on its right edge"
        e2e_expect_point "$x" $((top + offset)) "$E2E_BLACK" "$name: outline on its top edge"
        e2e_expect_point "$x" $((bottom + offset)) "$E2E_BLACK" "$name: outline on its bottom edge"
    done
}

# Prints the level's platforms, in the order in which the level adds them, as
# "left top width height", one a line.
e2e_level_platforms() {
    sed -n '/levelPlatforms{{/,/^}};/ s/^ *{\([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)},$/\1 \2 \3 \4/p' \
        "$E2E_LEVEL_LAYOUT"
}

# Fails unless the window shows the level as it starts: 640 x 480, sky blue
# behind four green platforms where the level puts them, each outlined in
# black 3 pixels thick across its edges, and the player's block standing
# yellow, outlined too, on the first one. The picture is kept in
# $E2E_DIR/picture.png.
e2e_expect_level_picture() {
    local file="$E2E_DIR/picture.png" size corner i left top width height wrong=0
    local platforms=() points=() colours=() labels=() seen=()
    e2e_screenshot "$file"
    size="$(convert "$file" -format '%wx%h' info:)"
    [ "$size" = 640x480 ] || e2e_fail "the window is $size, not 640x480"

    for corner in 2,2 637,2 2,477 637,477 320,100 600,300; do
        e2e_expect_point "${corner%,*}" "${corner#*,}" "$E2E_SKY" "the sky"
    done
    mapfile -t platforms < <(e2e_level_platforms)
    [ "${#platforms[@]}" -eq 4 ] ||
        e2e_fail "read ${#platforms[@]} platforms from $E2E_LEVEL_LAYOUT, not the level's 4"
    for i in "${!platforms[@]}"; do
        read -r left top width height <<<"${platforms[i]}"
        e2e_expect_box "platform $((i + 1))" "$left" "$top" $((left + width)) $((top + height)) \
            "$E2E_GREEN" "$E2E_SKY"
    done
    e2e_expect_box "the player" 100 168 132 200 "$E2E_YELLOW" "$E2E_GREEN"

    mapfile -t seen < <(e2e_pixels "$file" "${points[@]}")
    for i in "${!points[@]}"; do
        if [ "${seen[i]:-none}" != "${colours[i]}" ]; then
            echo "at ${points[i]} (${labels[i]}): ${seen[i]:-none}, expected ${colours[i]}" >&2
            wrong=$((wrong + 1))
        fi
    done
    [ "$wrong" -eq 0 ] || e2e_fail "$wrong of ${#points[@]} pixels are wrong: see $file"
}

# Prints the player's colour and the place of its 32 x 32 box, as
# "yellow|orange XLEFT YTOP" in the game's coordinates, from a picture of the
# window; fails when the player is out of sight. Mesa's software rasteriser
# shows the box's fill from 1 pixel right of its left edge and 2 below its
# top edge, 29 pixels wide and high; a fill cut off by the window's left or
# top side is placed by its other edges.
e2e_player_in() {
    local file="$1" player name colour box l t r b x y
    for player in "yellow $E2E_YELLOW" "orange $E2E_ORANGE"; do
        read -r name colour <<<"$player"
        box="$(e2e_bbox "$file" "$colour")" || continue
        read -r l t r b <<<"$box"
        x=$((l > 0 ? l - 1 : r - 30))
        y=$((t > 0 ? t - 2 : b - 31))
        echo "$name $x $y"
        return 0
    done
    return 1
}

# The same for a fresh screenshot, kept in $E2E_DIR/player.png.
e2e_player() {
    e2e_screenshot "$E2E_DIR/player.png" || return 1
    e2e_player_in "$E2E_DIR/player.png"
}

# Succeeds when the player shows COLOUR ("yellow", "orange" or "any") and the
# arithmetic CONDITION, if given, holds for its place as x and y; keeps what
# e2e_player printed in E2E_PLAYER.
e2e_player_matches() {
    local wanted="$1" condition="${2:-1}" colour x y
    E2E_PLAYER="$(e2e_player)" || return 1
    read -r colour x y <<<"$E2E_PLAYER"
    [[ "$wanted" == any || "$colour" == "$wanted" ]] && ((condition))
}

# Watches the window, at most SECONDS, until e2e_player_matches COLOUR
# [CONDITION], and prints the player as e2e_player does.
e2e_wait_player() {
    local seconds="$1"
    shift
    e2e_poll "$seconds" e2e_player_matches "$@" && echo "$E2E_PLAYER"
}

# The same without printing; fails, saying WHAT did not happen and how the
# player was last seen, when it does not come to match.
e2e_expect_player() {
    local what="$1" seconds="$2"
    shift 2
    e2e_poll "$seconds" e2e_player_matches "$@" ||
        e2e_fail "$what: the player was last seen as '${E2E_PLAYER:-out of sight}'"
}

# Fails, saying WHAT happened, unless the player is still seen as PLACE (as
# e2e_player prints it) at each of LOOKS looks, 0.2 s apart.
e2e_expect_player_stays() {
    local place="$1" looks="$2" what="$3" seen
    for ((; looks > 0; looks--)); do
        sleep 0.2
        seen="$(e2e_player)" || seen="out of sight"
        [ "$seen" = "$place" ] || e2e_fail "$what: the player was seen as '$seen', was '$place'"
    done
}

# Up makes the standing player jump: it rises, orange in the air.
e2e_expect_rise() {
    local top
    read -r _ _ top <<<"$E2E_STANDING"
    e2e_key Up
    e2e_expect_player "no rise, orange, after Up" 10 orange "y < $top"
}

# The whole jump: the player rises and comes down again, yellow, onto the
# place it jumped from.
e2e_expect_jump() {
    e2e_expect_rise
    e2e_expect_player "no landing after the jump" 10 yellow
    [ "$E2E_PLAYER" = "$E2E_STANDING" ] || e2e_fail "landed as '$E2E_PLAYER', not as '$E2E_STANDING'"
}

# Holds Right down and waits until the standing player has walked 10 pixels
# or more to the right; the key stays down.
e2e_hold_right_walking() {
    local left
    read -r _ left _ <<<"$E2E_STANDING"
    e2e_key_down Right
    e2e_expect_player "no move to the right while Right was held" 10 any "x >= $left + 10"
}

# Succeeds when the player stands, yellow, in the same place in two pictures
# 0.3 s apart; keeps the second in E2E_PLAYER.
e2e_player_still() {
    local before
    before="$(e2e_player)" || return 1
    sleep 0.3
    E2E_PLAYER="$(e2e_player)" && [ "$E2E_PLAYER" = "$before" ] && [[ "$E2E_PLAYER" == yellow* ]]
}

# Waits, at most SECONDS, until the player stands still, and prints it as
# e2e_player does.
e2e_wait_still() {
    e2e_poll "$1" e2e_player_still && echo "$E2E_PLAYER"
}

# Succeeds when a fresh screenshot shows no player; one that cannot be taken
# shows nothing.
e2e_player_out_of_sight() {
    e2e_screenshot "$E2E_DIR/player.png" && ! e2e_player_in "$E2E_DIR/player.png" >/dev/null
}

# Waits until the falling player has dropped out of sight and on past the
# game-over line, then fails unless the game still runs: a lost game goes on
# drawing frames until the next key or window event.
e2e_wait_lost() {
    e2e_poll 10 e2e_player_out_of_sight || e2e_fail "the player did not drop out of sight"
    # Out of sight from a top edge of 480 on, lost beyond 485: a few frames more.
    sleep 1
    e2e_game_running || e2e_fail "the game ended before any key or window event"
}
