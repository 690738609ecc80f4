#!/usr/bin/env bash
# What the robustness checks add to the end-to-end and desktop helpers of
# ../e2e/lib.sh and ../desktop/lib.sh, which this file sources: holding the
# game still while input piles up, focus changes, and the game states they
# are tried in. Scripts source this file after `set -euo pipefail`.

source "$(dirname "${BASH_SOURCE[0]}")/../desktop/lib.sh"

# Stops the game's process, so that every event sent meanwhile waits in the
# X server and reaches the game's queue at once when robust_thaw_game runs.
robust_freeze_game() {
    kill -STOP "$E2E_GAME_PID"
}

robust_thaw_game() {
    kill -CONT "$E2E_GAME_PID"
}

# The game's window loses the keyboard focus to another client's window and
# gets it back.
robust_focus_elsewhere() {
    "${ROBUST_FOCUS_ELSEWHERE:?names the focus_elsewhere tool}"
}

# Walks the standing player off the first platform's left end and waits
# until it falls, orange, below the place where it stood, or has already
# fallen out of sight (Left held, it misses every platform below).
robust_walk_off_left() {
    e2e_key_down Left
    e2e_poll 20 robust_fallen_off ||
        e2e_fail "the player did not walk off: $(e2e_player)"
    e2e_key_up Left
}

robust_fallen_off() {
    e2e_player_out_of_sight || e2e_player_matches orange "y > 171"
}

# The player walks off the first platform and on, in the air, past the left
# end of the lowest one (its left edge at 8 or less misses that platform), so
# that it falls on below the window. A player still above the lowest platform
# is in sight, so one gone from sight has passed it too: a loaded machine may
# take its pictures too far apart to see the left edge between 2 and the
# window's side. Left stays held: on a loaded machine its release could come
# after the player has passed the game-over line, and a lost game ends on
# that very key-up.
robust_fall_out() {
    e2e_key_down Left
    e2e_poll 20 robust_past_lowest_platform ||
        e2e_fail "the player did not fall past the lowest platform: $(e2e_player)"
}

robust_past_lowest_platform() {
    e2e_player_out_of_sight || e2e_player_matches orange "x <= 2"
}

# Loses the game: the player falls out and drops below the window. Frames go
# on running.
robust_lose_game() {
    robust_fall_out
    e2e_wait_lost
}

# Brings the game, from the player standing as e2e_start_standing left it,
# into STATE: standing, jumping (in the middle of a jump), falling (off the
# first platform), falling-out (on the way below the window) or lost.
robust_reach_state() {
    case "$1" in
        standing) ;;
        jumping) e2e_expect_rise ;;
        falling) robust_walk_off_left ;;
        falling-out) robust_fall_out ;;
        lost) robust_lose_game ;;
        *) e2e_fail "no such state: $1" ;;
    esac
}

# Sends TAPS key taps, as fast as xdotool can, of ten keys in turn: Up, which
# starts a jump, and nine that the game does not use (Escape, which would end
# it, is not among them). Each tap is a key-down and a key-up; Allegro adds a
# character event to each key-down.
robust_key_flood() {
    local taps="$1" keys=(Down space a z Return Tab F1 Shift_L BackSpace Up) flood=() i
    for ((i = 0; i < taps; i++)); do
        flood+=("${keys[i % ${#keys[@]}]}")
    done
    e2e_key --delay 0 "${flood[@]}"
}

# Runs COMMAND, which is to end the game, and fails unless the game ends with
# exit status STATUS within SECONDS once the command is done (a stopped X
# server is gone then); logs how long after the command's start the game
# ended, to the nearest poll of e2e_wait_exit.
robust_expect_exit_on() {
    local status="$1" seconds="$2"
    shift 2
    local start="${EPOCHREALTIME//[.,]/}"
    "$@"
    e2e_expect_exit "$status" "$seconds"
    e2e_log "the game ended with status $status $(((${EPOCHREALTIME//[.,]/} - start) / 1000)) ms after '$*'"
}

