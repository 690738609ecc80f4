#!/usr/bin/env bash
# The game's picture: screenshots of its window (xwd, ImageMagick), the
# colours of points in them, the level as it must look, and where the player
# is seen. Scripts source this file after ./report.sh and ./processes.sh;
# the window is the game's, found by ./game.sh.

# The game's colours, as "red,green,blue".
SKY=128,192,255
GREEN=64,192,64
BLACK=0,0,0
YELLOW=255,255,0
ORANGE=255,128,0

PLAYER=""

# The level as the tests state it for the model's tests too, so that the
# pictures and the model are held to one level.
LEVEL_LAYOUT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../common" && pwd)/LevelLayout.hpp"

# How many times larger each way the game draws its picture on this display
# (BLOCKHOP_SCALE, or the display's Xft.dpi): a script that scales it sets
# this. Whatever it is, the pictures that the helpers here take and judge are
# the game's 640 x 480 picture.
PICTURE_SCALE=1

# Writes a PNG of the game's window as the X server has it.
screenshot_scaled_window() {
    xwd -id "$GAME_WINDOW" -silent | convert xwd:- "$1"
}

# Writes a PNG of the game's window, or of the whole screen while it has
# none. Of a scaled window it keeps one pixel for each n x n square, which
# expect_whole_squares holds to be one colour.
screenshot_window() {
    local file="$1"
    if [ -z "${GAME_WINDOW:-}" ]; then
        xwd -root -silent | convert xwd:- "$file"
    elif [ "$PICTURE_SCALE" -eq 1 ]; then
        screenshot_scaled_window "$file"
    else
        screenshot_scaled_window "$file" && convert "$file" -sample 640x480! "$file"
    fi
}

# Prints how many pixels differ between two pictures of one size. ImageMagick
# 6 prints the count alone, 7 (Debian unstable) the count and then the share
# in brackets.
pixels_differing() {
    local differing
    read -r differing _ < <(compare -metric AE "$1" "$2" null: 2>&1) || true
    echo "$differing"
}

# Fails unless FILE, a picture of the scaled window, is PICTURE_SCALE times
# 640 x 480 and each of its n x n squares is one colour: nothing blurred.
expect_whole_squares() {
    local file="$1" width=$((640 * PICTURE_SCALE)) height=$((480 * PICTURE_SCALE)) size differing
    size="$(convert "$file" -format '%wx%h' info:)"
    [ "$size" = "${width}x$height" ] || fail "the window is $size, not ${width}x$height: see $file"
    convert "$file" -sample 640x480! -sample "${width}x$height!" "$file.squares.png"
    differing="$(pixels_differing "$file" "$file.squares.png")"
    [ "$differing" = 0 ] ||
        fail "$differing pixels are not in whole ${PICTURE_SCALE}x$PICTURE_SCALE squares" \
            "(blurred?): see $file"
}

# Keeps a picture of the whole screen, window frames and all, for a look
# when the test fails.
screenshot_screen() {
    xwd -root -silent | convert xwd:- "$WORK_DIR/screen.png"
}

# Prints the colour of each X,Y point of a picture as "red,green,blue", one a line.
pixel_colours() {
    local file="$1" format="" point
    shift
    for point in "$@"; do
        format+="%[fx:int(255*p{$point}.r+0.5)],%[fx:int(255*p{$point}.g+0.5)],"
        format+="%[fx:int(255*p{$point}.b+0.5)]\n"
    done
    convert "$file" -format "$format" info:
}

# Prints the smallest box that holds every pixel of COLOUR in a picture, as
# "left top right bottom" with right and bottom just outside it; fails when
# no pixel has that colour.
colour_box() {
    local file="$1" colour="$2" geometry width height left top
    geometry="$(convert "$file" +transparent "rgb($colour)" -format '%@' info: 2>/dev/null)"
    IFS='x+' read -r width height left top <<<"$geometry"
    [ "${width:-0}" -gt 0 ] || return 1
    echo "$left $top $((left + width)) $((top + height))"
}

# Succeeds when the pixel X,Y of the window has COLOUR now.
window_shows() {
    local x="$1" y="$2" colour="$3"
    screenshot_window "$WORK_DIR/probe.png" || return 1
    [ "$(pixel_colours "$WORK_DIR/probe.png" "$x,$y")" = "$colour" ]
}

# Adds, for expect_level_picture, that the point X,Y shows COLOUR, with a
# LABEL that names what is seen there.
expect_point() {
    points+=("$1,$2")
    colours+=("$3")
    labels+=("$4")
}

# Adds the points of a box from LEFT, TOP to RIGHT, BOTTOM filled with FILL:
# its middle, and across each edge the colour outside, the outline and the
# fill. Below the box lies BELOW.
expect_box() {
    local name="$1" left="$2" top="$3" right="$4" bottom="$5" fill="$6" below="$7"
    local x=$(((left + right) / 2)) y=$(((top + bottom) / 2))
    expect_point "$x" "$y" "$fill" "$name: middle"
    expect_point $((left - 3)) "$y" "$SKY" "$name: left of it"
    expect_point $((right + 3)) "$y" "$SKY" "$name: right of it"
    expect_point "$x" $((top - 3)) "$SKY" "$name: above it"
    expect_point "$x" $((bottom + 3)) "$below" "$name: below it"
    expect_point $((left + 3)) "$y" "$fill" "$name: inside its left edge"
    expect_point $((right - 3)) "$y" "$fill" "$name: inside its right edge"
    expect_point "$x" $((top + 3)) "$fill" "$name: inside its top edge"
    expect_point "$x" $((bottom - 3)) "$fill" "$name: inside its bottom edge"
    local offset
    for offset in -1 0; do
        expect_point $((left + offset)) "$y" "$BLACK" "$name: outline on its left edge"
        expect_point $((right + offset)) "$y" "$BLACK" "$name: outline on its right edge"
        expect_point "$x" $((top + offset)) "$BLACK" "$name: outline on its top edge"
        expect_point "$x" $((bottom + offset)) "$BLACK" "$name: outline on its bottom edge"
    done
}

# Prints the level's platforms, in the order in which the level adds them, as
# "left top width height", one a line.
level_platforms() {
    sed -n '/levelPlatforms{{/,/^}};/ s/^ *{\([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)},$/\1 \2 \3 \4/p' \
        "$LEVEL_LAYOUT"
}

# Fails unless the window shows the level as it starts: 640 x 480, sky blue
# behind four green platforms where the level puts them, each outlined in
# black 3 pixels thick across its edges, and the player's block standing
# yellow, outlined too, on the first one. The picture is kept in
# $WORK_DIR/picture.png.
expect_level_picture() {
    local file="$WORK_DIR/picture.png" size corner i left top width height wrong=0
    local platforms=() points=() colours=() labels=() seen=()
    screenshot_window "$file"
    size="$(convert "$file" -format '%wx%h' info:)"
    [ "$size" = 640x480 ] || fail "the window is $size, not 640x480"

    for corner in 2,2 637,2 2,477 637,477 320,100 600,300; do
        expect_point "${corner%,*}" "${corner#*,}" "$SKY" "the sky"
    done
    mapfile -t platforms < <(level_platforms)
    [ "${#platforms[@]}" -eq 4 ] ||
        fail "read ${#platforms[@]} platforms from $LEVEL_LAYOUT, not the level's 4"
    for i in "${!platforms[@]}"; do
        read -r left top width height <<<"${platforms[i]}"
        expect_box "platform $((i + 1))" "$left" "$top" $((left + width)) $((top + height)) \
            "$GREEN" "$SKY"
    done
    expect_box "the player" 100 168 132 200 "$YELLOW" "$GREEN"

    mapfile -t seen < <(pixel_colours "$file" "${points[@]}")
    for i in "${!points[@]}"; do
        if [ "${seen[i]:-none}" != "${colours[i]}" ]; then
            echo "at ${points[i]} (${labels[i]}): ${seen[i]:-none}, expected ${colours[i]}" >&2
            wrong=$((wrong + 1))
        fi
    done
    [ "$wrong" -eq 0 ] || fail "$wrong of ${#points[@]} pixels are wrong: see $file"
}

# Prints the player's colour and the place of its 32 x 32 box, as
# "yellow|orange XLEFT YTOP" in the game's coordinates, from a picture of the
# window; fails when the player is out of sight. Mesa's software rasteriser
# shows the box's fill from 1 pixel right of its left edge and 2 below its
# top edge, 29 pixels wide and high; a fill cut off by the window's left or
# top side is placed by its other edges.
find_player_in() {
    local file="$1" player name colour box l t r b x y
    for player in "yellow $YELLOW" "orange $ORANGE"; do
        read -r name colour <<<"$player"
        box="$(colour_box "$file" "$colour")" || continue
        read -r l t r b <<<"$box"
        x=$((l > 0 ? l - 1 : r - 30))
        y=$((t > 0 ? t - 2 : b - 31))
        echo "$name $x $y"
        return 0
    done
    return 1
}

# The same for a fresh screenshot, kept in $WORK_DIR/player.png.
find_player() {
    screenshot_window "$WORK_DIR/player.png" || return 1
    find_player_in "$WORK_DIR/player.png"
}

# Succeeds when the player shows COLOUR ("yellow", "orange" or "any") and the
# arithmetic CONDITION, if given, holds for its place as x and y; keeps what
# find_player printed in PLAYER.
player_matches() {
    local wanted="$1" condition="${2:-1}" colour x y
    PLAYER="$(find_player)" || return 1
    read -r colour x y <<<"$PLAYER"
    [[ "$wanted" == any || "$colour" == "$wanted" ]] && ((condition))
}

# Watches the window until player_matches COLOUR [CONDITION], and prints the
# player as find_player does.
wait_player() {
    wait_until "$PATIENCE" player_matches "$@" && echo "$PLAYER"
}

# The same without printing; fails, saying WHAT did not happen and how the
# player was last seen, when it does not come to match.
expect_player() {
    local what="$1"
    shift
    wait_until "$PATIENCE" player_matches "$@" ||
        fail "$what: the player was last seen as '${PLAYER:-out of sight}'"
}

# Fails, saying WHAT happened, unless the player is still seen as PLACE (as
# find_player prints it) at each of LOOKS looks, 0.2 s apart.
expect_player_stays() {
    local place="$1" looks="$2" what="$3" seen
    for ((; looks > 0; looks--)); do
        sleep 0.2
        seen="$(find_player)" || seen="out of sight"
        [ "$seen" = "$place" ] || fail "$what: the player was seen as '$seen', was '$place'"
    done
}

# Succeeds when the player stands, yellow, in the same place in two pictures
# 0.3 s apart; keeps the second in PLAYER.
player_still() {
    local before
    before="$(find_player)" || return 1
    sleep 0.3
    PLAYER="$(find_player)" && [ "$PLAYER" = "$before" ] && [[ "$PLAYER" == yellow* ]]
}

# Waits until the player stands still, and prints it as find_player does.
wait_player_still() {
    wait_until "$PATIENCE" player_still && echo "$PLAYER"
}

# Succeeds when a fresh screenshot shows no player; one that cannot be taken
# shows nothing.
player_out_of_sight() {
    screenshot_window "$WORK_DIR/player.png" && ! find_player_in "$WORK_DIR/player.png" >/dev/null
}
