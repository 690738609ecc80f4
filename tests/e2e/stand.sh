#!/usr/bin/env bash
# Left alone, the player falls onto the first platform and stands there,
# yellow, with its box's left edge at 100 and its top edge at 168.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_standing "$1"
[ "$E2E_STANDING" = "yellow 100 168" ] || e2e_fail "the player stands as '$E2E_STANDING'"
e2e_expect_player_stays "$E2E_STANDING" 5 "the player left its place"
e2e_key Escape
e2e_expect_exit 0
