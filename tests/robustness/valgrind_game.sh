#!/usr/bin/env bash
# The real game under valgrind's memcheck through a short game: the player
# lands, walks, jumps and lands again, then Escape. Any invalid read or write
# and any block definitely lost, beyond the graphics stack's own listed in
# tests/valgrind.supp, fails the test. Valgrind is slow: the waits are long.
# Usage: valgrind_game.sh BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"

suppressions="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/valgrind.supp"
log="$WORK_DIR/valgrind.log"
errors_found=99
# Valgrind runs the game some fifty times slower.
PATIENCE=300

start_x_server
start_game "$(command -v valgrind)" --error-exitcode=$errors_found --leak-check=full \
    --errors-for-leak-kinds=definite --show-leak-kinds=definite --keep-debuginfo=yes \
    --num-callers=40 --suppressions="$suppressions" --log-file="$log" "$1"
wait_game_ready
standing="$(wait_player yellow)" || fail "the player never landed: $(find_player)"
read -r _ left top <<<"$standing"

hold_keys Right
wait_player any "x >= $left + 20" >/dev/null || fail "the player did not walk"
release_keys Right
walked="$(wait_player_still)" || fail "the player did not stand after walking"

press_keys Up
wait_player orange "y < $top" >/dev/null || fail "the player did not jump"
landed="$(wait_player yellow)" || fail "the player did not land after its jump"
[ "$landed" = "$walked" ] || fail "the player landed as '$landed', not as '$walked'"

press_keys Escape
status=0
wait_game_exit || status=$?
grep -E 'ERROR SUMMARY|definitely lost:|suppressed:' "$log" >&2 || true
if [ "$status" -eq "$errors_found" ]; then
    cat "$log" >&2
    fail "valgrind found errors"
fi
[ "$status" -eq 0 ] || fail "exit status $status under valgrind, expected 0"
expect_stdout "$CONSTRUCTION_TEXT"
