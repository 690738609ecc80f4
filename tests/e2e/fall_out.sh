#!/usr/bin/env bash
# Falling out of the world ends the game: the player walks off the left end of
# the first platform, lands on the lowest one, walks off that too and drops
# below the window. The game runs on until the next key, then exits with 0.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/moves.sh"

# Short presses move the player a few pixels each, so that it leaves a
# platform close to its end, however slowly the pictures come; the first
# frame that lands nothing shows it orange. (A held key would walk on, off
# the first platform and past the lowest, if its release came late.)
step_left_until_falling() {
    press_keys Left
    player_matches orange
}

# Fails, saying WHAT, unless CONDITION holds for x and y of the player as the
# picture that found it falling showed it: the player, off its platform, only
# falls, so that picture may come late without changing the answer.
expect_seen_falling() {
    local what="$1" condition="$2" x y
    read -r _ x y <<<"$PLAYER"
    ((condition)) || fail "$what: the player was seen falling as '$PLAYER'"
}

start_standing "$1"

# The first platform spans 50 to 250.
wait_until "$PATIENCE" step_left_until_falling || fail "the player did not leave the first platform"
expect_seen_falling "a fall with the first platform still under the player" "x <= 18"

# The lowest platform spans 40 to 540 with its top edge at 400.
expect_player "no landing on the lowest platform" yellow "y == 368"
wait_until "$PATIENCE" step_left_until_falling || fail "the player did not leave the lowest platform"
expect_seen_falling "a fall with the lowest platform still under the player" "x + 32 <= 40"

wait_lost
end_lost_game press_keys space
expect_exit 0
