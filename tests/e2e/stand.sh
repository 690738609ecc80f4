#!/usr/bin/env bash
# Left alone, the player falls onto the first platform and stands there,
# yellow, with its box's left edge at 100 and its top edge at 168.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"

start_standing "$1"
[ "$STANDING" = "yellow 100 168" ] || fail "the player stands as '$STANDING'"
expect_player_stays "$STANDING" 5 "the player left its place"
press_keys Escape
expect_exit 0
