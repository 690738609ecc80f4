#!/usr/bin/env bash
# Thousands of key events reaching the game at once are drained without the
# window freezing. With both arrows held, every event of the flood moves the
# player a pixel left and a pixel right, so it stays; an Up among them starts
# one jump, which the frames show as soon as the flood is drained. Afterwards
# a held arrow still moves the player a pixel per event, and Escape ends the
# game with status 0.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

taps=3000

# Prints the left edge of the player once it stands still.
standing_left() {
    local player
    player="$(e2e_wait_still 10)" || e2e_fail "the player did not stand: $(e2e_player)"
    read -r _ left _ <<<"$player"
    echo "$left"
}

e2e_start_standing "$1"
read -r _ left top <<<"$E2E_STANDING"

robust_freeze_game
e2e_key_down Right Left
robust_key_flood "$taps"
e2e_key_up Left Right
robust_thaw_game
e2e_log "sent $((2 * taps + 4)) key events to the frozen game"

e2e_wait_player 20 orange "y < $top" >/dev/null ||
    e2e_fail "no jump showed after the flood: $(e2e_player)"
after_flood="$(standing_left)"
# Right's key-down and character event come before Left is held, Left's
# key-up leaves Right held: 3 pixels, and one more for any tick among them.
moved=$((after_flood - left))
((moved >= 3 && moved <= 20)) || e2e_fail "the flood moved the player by $moved pixels, not 3"
e2e_log "the flood moved the player by $moved pixels"

# Right's two events and three per tap, and one per tick while it is held;
# far fewer ticks than events come while the taps are sent. Allegro takes a
# key released and pressed again within 4 ms for an auto-repeat and drops
# that release (as it does for most of the flood's, which all queue within a
# few milliseconds), hence 40 different keys here.
distinct=({a..z} {0..9} F1 F2 F3 F4)
events=$((2 + 3 * ${#distinct[@]}))
e2e_key_down Right
e2e_key --delay 0 "${distinct[@]}"
e2e_key_up Right
moved=$(($(standing_left) - after_flood))
((moved >= events && moved < 2 * events)) ||
    e2e_fail "$events events with Right held moved the player by $moved pixels"
e2e_log "$events events and the ticks between them, with Right held, moved it by $moved pixels"

e2e_key Escape
e2e_expect_exit 0
e2e_expect_stdout "$E2E_CONSTRUCTION_TEXT"
