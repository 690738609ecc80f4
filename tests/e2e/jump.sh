#!/usr/bin/env bash
# Up makes the standing player jump: it rises, orange in the air, and comes
# down again onto the place it jumped from.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_standing "$1"
read -r _ _ top <<<"$E2E_STANDING"
e2e_key Up
e2e_expect_player "no rise, orange, after Up" 10 orange "y < $top"
e2e_expect_player "no landing after the jump" 10 yellow
[ "$E2E_PLAYER" = "$E2E_STANDING" ] || e2e_fail "landed as '$E2E_PLAYER', not as '$E2E_STANDING'"
e2e_key Escape
e2e_expect_exit 0
