#!/usr/bin/env bash
# What the robustness checks add to the end-to-end helpers of ../e2e/lib.sh,
# which this file sources: holding the game still while input piles up,
# focus changes, and the game states they are tried in. Scripts source this
# file after `set -euo pipefail`.

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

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
# until it falls, orange, below the place where it stood.
robust_walk_off_left() {
    e2e_key_down Left
    e2e_wait_player 20 orange "y > 171" >/dev/null || e2e_fail "the player did not walk off"
    e2e_key_up Left
}

# Loses the game: the player walks off the first platform and on, in the
# air, past the left end of the lowest one (its left edge at 8 or less misses
# that platform), then drops below the window. Frames go on running.
robust_lose_game() {
    e2e_key_down Left
    e2e_wait_player 20 orange "y > 171 && x <= 2" >/dev/null ||
        e2e_fail "the player did not fall past the lowest platform: $(e2e_player)"
    e2e_key_up Left
    e2e_wait_lost
}

robust_player_still() {
    local before
    before="$(e2e_player)" || return 1
    sleep 0.3
    E2E_PLAYER="$(e2e_player)" && [ "$E2E_PLAYER" = "$before" ] && [[ "$E2E_PLAYER" == yellow* ]]
}

# Waits, at most SECONDS, until the player stands still, and prints it as
# e2e_player does.
robust_wait_still() {
    e2e_poll "$1" robust_player_still && echo "$E2E_PLAYER"
}
