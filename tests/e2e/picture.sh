#!/usr/bin/env bash
# The picture: a 640 x 480 window, sky blue behind four green platforms where
# the level puts them, each outlined in black 3 pixels thick across its edges,
# and the player's block standing yellow, outlined too, on the first one.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_standing "$1"
e2e_expect_level_picture
e2e_key Escape
e2e_expect_exit 0
