#!/usr/bin/env bash
# Without an X display the game cannot open its window: it writes only its
# error message, builds no world and exits with status 1.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

unset DISPLAY
e2e_start_game "$1"
e2e_expect_exit 1
e2e_expect_stdout "Failed to create display"
