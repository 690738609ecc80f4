#!/usr/bin/env bash
# Without an X display the game cannot open its window: it writes only its
# error message, builds no world and exits with status 1.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"

unset DISPLAY
start_game "$1"
expect_exit 1
expect_stdout "Failed to create display"
