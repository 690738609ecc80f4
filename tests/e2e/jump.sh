#!/usr/bin/env bash
# Up makes the standing player jump: it rises, orange in the air, and comes
# down again onto the place it jumped from.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_standing "$1"
e2e_expect_jump
e2e_key Escape
e2e_expect_exit 0
