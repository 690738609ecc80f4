#!/usr/bin/env bash
# Holding Right moves the standing player to the right, and it stops where it
# is once the key is released.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_standing "$1"
e2e_hold_right_walking
e2e_key_up Right

sleep 0.2
e2e_expect_player "no standing after Right was released" 10 yellow
e2e_expect_player_stays "$E2E_PLAYER" 2 "the player went on moving after Right was released"
e2e_key Escape
e2e_expect_exit 0
