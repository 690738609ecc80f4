#!/usr/bin/env bash
# The real game under valgrind's memcheck through a short game: the player
# lands, walks, jumps and lands again, then Escape. Any invalid read or write
# and any block definitely lost, beyond the graphics stack's own listed in
# tests/valgrind.supp, fails the test. Valgrind is slow: the waits are long.
# Usage: valgrind_game.sh BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

suppressions="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/valgrind.supp"
log="$E2E_DIR/valgrind.log"
errors_found=99

e2e_start_xvfb
e2e_start_game "$(command -v valgrind)" --error-exitcode=$errors_found --leak-check=full \
    --errors-for-leak-kinds=definite --show-leak-kinds=definite --keep-debuginfo=yes \
    --num-callers=40 --suppressions="$suppressions" --log-file="$log" "$1"
e2e_wait_game_ready 120
standing="$(e2e_wait_player 60 yellow)" || e2e_fail "the player never landed: $(e2e_player)"
read -r _ left top <<<"$standing"

e2e_key_down Right
e2e_wait_player 60 any "x >= $left + 20" >/dev/null || e2e_fail "the player did not walk"
e2e_key_up Right
walked="$(e2e_wait_still 60)" || e2e_fail "the player did not stand after walking"

e2e_key Up
e2e_wait_player 60 orange "y < $top" >/dev/null || e2e_fail "the player did not jump"
landed="$(e2e_wait_player 60 yellow)" || e2e_fail "the player did not land after its jump"
[ "$landed" = "$walked" ] || e2e_fail "the player landed as '$landed', not as '$walked'"

e2e_key Escape
status=0
e2e_wait_exit 180 || status=$?
grep -E 'ERROR SUMMARY|definitely lost:|suppressed:' "$log" >&2 || true
if [ "$status" -eq "$errors_found" ]; then
    cat "$log" >&2
    e2e_fail "valgrind found errors"
fi
[ "$status" -eq 0 ] || e2e_fail "exit status $status under valgrind, expected 0"
e2e_expect_stdout "$E2E_CONSTRUCTION_TEXT"
