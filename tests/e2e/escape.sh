#!/usr/bin/env bash
# Escape ends the game with exit status 0, and a normal start writes exactly
# the construction texts of the world and its five actors, with no line break.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_xvfb
e2e_start_game "$1"
e2e_wait_game_ready
e2e_key Escape
e2e_expect_exit 0
e2e_expect_stdout "$E2E_CONSTRUCTION_TEXT"
