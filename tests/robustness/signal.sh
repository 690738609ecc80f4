#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, a closed terminal) each end a
# running game at once, killed by that signal: within 2 s and as long again as
# its start-up took, on a machine however loaded.
# Usage: signal.sh TERM|INT|HUP BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"

signal="$1"
start_standing "$2"
expect_exit_on $((128 + $(kill -l "$signal"))) kill -s "$signal" "$GAME_PID"
