#!/usr/bin/env bash
# Twenty seconds of seeded random key mashing: presses and releases, alone
# and in bursts, of the arrows and of keys the game does not use. The
# player is steered back whenever it nears an end of the level, so that the
# game is never lost; it must still be running at the end. Once every key is
# up, the player comes to stand, yellow, on one of the level's platforms (its
# bottom edge on the platform's top edge, sharing a pixel column with it), and
# Escape ends the game with status 0, its progress texts and nothing on
# standard error.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/moves.sh"

seed=20240611
seconds=20
keys=(Left Right Up Down space a z Return Tab Shift_L Control_L period BackSpace)
declare -A held=()
events=0

# Arrows towards an end of the level that the player is near are not pressed.
toward_edge=""
steer() {
    local player x
    player="$(find_player)" || return 0
    read -r _ x _ <<<"$player"
    if ((x < 120)); then
        toward_edge=Left
    elif ((x > 400)); then
        toward_edge=Right
    elif ((x > 200 && x < 320)); then
        toward_edge=""
    fi
}

# Adds one random press or release to the burst, as an xdotool command.
add_random_action() {
    local key="${keys[RANDOM % ${#keys[@]}]}" action=keydown
    if [ -n "${held[$key]:-}" ] || [ "$key" = "$toward_edge" ]; then
        unset "held[$key]"
        action=keyup
    else
        held[$key]=1
    fi
    burst+=("$action" --delay $((RANDOM % 10)) "$key")
    events=$((events + 1))
}

start_standing "$1"
RANDOM=$seed
deadline=$((${EPOCHREALTIME//[.,]/} + seconds * 1000000))
for ((round = 0; ${EPOCHREALTIME//[.,]/} < deadline; round++)); do
    if ((round % 4 == 0)); then
        steer
    fi
    burst=()
    for ((i = RANDOM % 8; i >= 0; i--)); do
        add_random_action
    done
    xdotool "${burst[@]}"
    game_running || fail "the game ended during the mash, after $events key events"
done
for key in "${!held[@]}"; do
    xdotool keyup "$key"
done
note "mashed $events key events in ${seconds}s (seed $seed)"
wait_player_still >/dev/null || fail "the player never stood still after the mash: '${PLAYER:-out of sight}'"
player_on_a_platform || fail "after the mash the player stands as '$PLAYER', on no platform"
note "the player stands as '$PLAYER'"
press_keys Escape
expect_exit 0
expect_stdout "$CONSTRUCTION_TEXT"
expect_stderr_empty
