#!/usr/bin/env bash
# Holding Right moves the standing player to the right, and it stops where it
# is once the key is released.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/moves.sh"

start_standing "$1"
hold_right_walking
release_keys Right

sleep 0.2
expect_player "no standing after Right was released" yellow
expect_player_stays "$PLAYER" 2 "the player went on moving after Right was released"
press_keys Escape
expect_exit 0
