#!/usr/bin/env bash
# Another client destroying the game's window (as a dying compositor does
# before its X server goes) makes the game's next request on it fail: the
# game ends within 2 seconds with exit status 1, keeps its progress texts
# and says in one line which request the display refused.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_standing "$1"
robust_expect_exit_on 1 2 xdotool windowclose "$E2E_WINDOW"
e2e_expect_stdout "$E2E_CONSTRUCTION_TEXT"
e2e_expect_stderr "$E2E_REFUSED_REQUEST"
