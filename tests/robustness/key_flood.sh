#!/usr/bin/env bash
# Thousands of key events reaching the game at once are drained without the
# window freezing, and every one of them counts as the design says: while an
# arrow is held, each event moves the player a pixel, and each tick too.
# With both arrows held, each event and each tick moves it a pixel left and
# a pixel right, so it stays exactly where it was; an Up among the flood
# starts one jump, which the frames show as soon as the flood is drained, and
# the player lands exactly where it stood. With Right held alone, each event
# moves it exactly one pixel. Escape ends the game with status 0.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"

taps=3000
# The game's frame timer.
tick_us=$((1000000 / 60))

# Prints the player once it stands still.
standing_still() {
    wait_player_still || fail "the player did not stand: $(find_player)"
}

start_standing "$1"
read -r _ _ top <<<"$STANDING"

# Right, then Left: the player walks right until both are held, then stays.
hold_keys Right Left
held="$(standing_still)"
read -r _ left _ <<<"$held"

freeze_game
send_key_flood "$taps"
thaw_game
note "sent $((3 * taps)) key events to the frozen game, both arrows held"
wait_player orange "y < $top" >/dev/null || fail "no jump showed after the flood: $(find_player)"
landed="$(standing_still)"
[ "$landed" = "$held" ] ||
    fail "with both arrows held, the flood and its jump took the player from '$held' to '$landed'"

# Left's release and three events a tap (its key-down, character and key-up)
# with Right held alone, until Left is held again: one pixel each. Allegro
# takes a key released and pressed again within 4 ms for an auto-repeat and
# drops that release, hence 40 different keys, each on the first level of
# its key in the servers' US keyboard map (see tests/lib/keys.sh). The frame timer, stopped
# with the game, catches up on its ticks once the game runs again, and those
# that come before Left is held again move the player a pixel more: at most
# one for each tick of the time the game was stopped, and one more.
distinct=({a..z} {0..9} minus equal comma period)
events=$((1 + 3 * ${#distinct[@]}))
freeze_game
frozen_at="$(now_us)"
release_keys Left
press_keys --delay 0 "${distinct[@]}"
hold_keys Left
ticks=$((($(now_us) - frozen_at) / tick_us + 1))
thaw_game
read -r _ after _ <<<"$(standing_still)"
moved=$((after - left))
((moved >= events && moved <= events + ticks)) ||
    fail "$events events with Right held alone moved the player by $moved pixels," \
        "not $events and at most $ticks for the ticks"
note "$events events with Right held alone, and $((moved - events)) of at most $ticks ticks, moved it by $moved pixels"

release_keys Left Right
press_keys Escape
expect_exit 0
expect_stdout "$CONSTRUCTION_TEXT"
expect_stderr_empty
