#!/usr/bin/env bash
# Falling out of the world ends the game: the player walks off the left end of
# the first platform, lands on the lowest one, walks off that too and drops
# below the window. The game runs on until the next key, then exits with 0.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Short presses move the player a few pixels each, so that it leaves a
# platform close to its end; the first frame that lands nothing shows it orange.
step_left_until_falling() {
    e2e_key Left
    e2e_player_matches orange
}

e2e_start_standing "$1"

# The first platform spans 50 to 250: walk most of the way to its left end.
e2e_key_down Left
e2e_expect_player "no walk to the left" 20 yellow "x <= 60"
e2e_key_up Left
e2e_poll 30 step_left_until_falling || e2e_fail "the player did not leave the first platform"
e2e_expect_player "a fall with the first platform still under the player" 1 orange "x <= 18"

# The lowest platform spans 40 to 540 with its top edge at 400.
e2e_expect_player "no landing on the lowest platform" 10 yellow "y == 368"
e2e_poll 30 step_left_until_falling || e2e_fail "the player did not leave the lowest platform"
e2e_expect_player "a fall with the lowest platform still under the player" 1 orange "x + 32 <= 40"

e2e_wait_lost
e2e_key space
e2e_expect_exit 0
