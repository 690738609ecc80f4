#!/usr/bin/env bash
# The player's moves, made with real keys and seen in the window's pictures,
# and the states of the game they lead to. Scripts source this file after
# ./report.sh, ./processes.sh, ./picture.sh, ./game.sh and ./keys.sh; the
# player starts as start_game_standing left it, in STANDING.

# Up makes the standing player jump: it rises, orange in the air.
expect_rise() {
    local top
    read -r _ _ top <<<"$STANDING"
    press_keys Up
    expect_player "no rise, orange, after Up" orange "y < $top"
}

# The whole jump: the player rises and comes down again, yellow, onto the
# place it jumped from.
expect_jump() {
    expect_rise
    expect_player "no landing after the jump" yellow
    [ "$PLAYER" = "$STANDING" ] || fail "landed as '$PLAYER', not as '$STANDING'"
}

# Holds Right down and waits until the standing player has walked 10 pixels
# or more to the right; the key stays down.
hold_right_walking() {
    local left
    read -r _ left _ <<<"$STANDING"
    hold_keys Right
    expect_player "no move to the right while Right was held" any "x >= $left + 10"
}

# Succeeds when the player, as PLAYER shows it, stands on one of the level's
# platforms: its bottom edge on the platform's top edge, sharing a pixel
# column with it.
player_on_a_platform() {
    local x y left top width
    read -r _ x y <<<"$PLAYER"
    while read -r left top width _; do
        if ((y + 32 == top && x + 32 > left && x < left + width)); then
            return 0
        fi
    done < <(level_platforms)
    return 1
}

# Fails, saying WHAT did not happen, unless the player, walked by Right,
# comes to stand still on a platform and stays there. Right walks it 60
# pixels a second, so where it stops depends on how fast the machine let the
# keys and the focus change through: off the first platform's end, onto the
# second, on a loaded one. Keeps the player, as find_player prints it, in
# PLAYER.
expect_stopped() {
    local what="$1"
    wait_player_still >/dev/null ||
        fail "$what: the player never stood still, last seen as '${PLAYER:-out of sight}'"
    player_on_a_platform || fail "$what: the player stands as '$PLAYER', on no platform"
    expect_player_stays "$PLAYER" 3 "$what: the player walked on by itself"
}

# The player stands where it stopped, as PLAYER holds it; the first press of
# Right after the focus came back walks it on.
expect_press_walks() {
    local left
    read -r _ left _ <<<"$PLAYER"
    hold_keys Right
    expect_player "the first press of Right after the focus came back did not walk" any \
        "x >= $left + 10"
    release_keys Right
}

# Waits until the falling player has dropped out of sight and, most likely,
# on past the game-over line, then fails unless the game still runs: a lost
# game goes on drawing frames until the next key or window event. Out of
# sight from a top edge of 480 on, lost beyond 485: a few frames more, which
# no picture shows; end_lost_game does not count on them.
wait_lost() {
    wait_until "$PATIENCE" player_out_of_sight || fail "the player did not drop out of sight"
    sleep 1
    game_running || fail "the game ended before any key or window event"
}

game_ended_after() {
    "$@"
    sleep 0.2
    game_ended
}

# Ends the lost game with COMMAND, an event that changes nothing in a game
# not lost yet (a key other than an arrow or Escape, a focus change): on a
# loaded machine the frames that take the player past the game-over line
# may still be to come, so the event goes again until one ends the game.
end_lost_game() {
    wait_until "$PATIENCE" game_ended_after "$@" ||
        fail "'$*' did not end the lost game within ${PATIENCE}s"
}

# Walks the standing player off the first platform's left end and waits
# until it falls, orange, below the place where it stood, or has already
# fallen out of sight (Left held, it misses every platform below). Left
# stays held, as in fall_out: a loaded machine may see the player first when
# it is out of sight, already past the game-over line, and the key-up of a
# release would then end the game.
walk_off_left() {
    hold_keys Left
    wait_until "$PATIENCE" fallen_off || fail "the player did not walk off: $(find_player)"
}

fallen_off() {
    player_out_of_sight || player_matches orange "y > 171"
}

# The player walks off the first platform and on, in the air, past the left
# end of the lowest one (its left edge at 8 or less misses that platform), so
# that it falls on below the window. A player still above the lowest platform
# is in sight, so one gone from sight has passed it too: a loaded machine may
# take its pictures too far apart to see the left edge between 2 and the
# window's side. Left stays held: on a loaded machine its release could come
# after the player has passed the game-over line, and a lost game ends on
# that very key-up.
fall_out() {
    hold_keys Left
    wait_until "$PATIENCE" past_lowest_platform ||
        fail "the player did not fall past the lowest platform: $(find_player)"
}

past_lowest_platform() {
    player_out_of_sight || player_matches orange "x <= 2"
}

# Loses the game: the player falls out and drops below the window. Frames go
# on running.
lose_game() {
    fall_out
    wait_lost
}

# Brings the game, from the player standing as start_standing left it, into
# STATE: standing, jumping (in the middle of a jump), falling (off the first
# platform), falling-out (on the way below the window) or lost.
reach_state() {
    case "$1" in
        standing) ;;
        jumping) expect_rise ;;
        falling) walk_off_left ;;
        falling-out) fall_out ;;
        lost) lose_game ;;
        *) fail "no such state: $1" ;;
    esac
}
