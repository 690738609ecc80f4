#!/usr/bin/env bash
# The picture: a 640 x 480 window, sky blue behind four green platforms where
# the level puts them, each outlined in black 3 pixels thick across its edges,
# and the player's block standing yellow, outlined too, on the first one.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"

start_standing "$1"
expect_level_picture
press_keys Escape
expect_exit 0
