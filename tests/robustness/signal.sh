#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, a closed terminal) each end a
# running game within 2 seconds, killed by that signal.
# Usage: signal.sh TERM|INT|HUP BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

signal="$1"
e2e_start_standing "$2"
robust_expect_exit_on $((128 + $(kill -l "$signal"))) 2 kill -s "$signal" "$E2E_GAME_PID"
