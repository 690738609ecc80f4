#!/usr/bin/env bash
# On a display whose Xft.dpi is DPI (192 or more), the window is n times
# 640 x 480, n being the whole times 96 goes into DPI, and shows exactly the
# 96-dpi picture with each pixel made an n x n square, nothing blurred:
# standing, and after a walk. BLOCKHOP_SCALE=1 on the same display gives the
# 96-dpi picture itself, which the scaled ones are held to.
# usage: hidpi.sh DPI GAME
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/moves.sh"

dpi="$1"
game="$2"
scale=$((dpi / 96))
reference="$WORK_DIR/reference.png"

require_programs xrdb
# Room for the window at 288 dpi; the server keeps the resource (-noreset)
# once xrdb has gone.
start_x_server 2048x1536x24
echo "Xft.dpi: $dpi" | xrdb -merge
# With no window manager the keys go to the window under the pointer, which
# starts in the middle of the screen, beside the 640 x 480 window.
xdotool mousemove 1 1

export BLOCKHOP_SCALE=1
start_game_standing "$game"
expect_level_picture
cp "$WORK_DIR/picture.png" "$reference"
press_keys Escape
expect_exit 0
unset BLOCKHOP_SCALE

# From here on the pictures that the shared helpers look at (where the player
# is, whether the sky shows) are the window seen at 96 dpi.
PICTURE_SCALE="$scale"

# Takes the window into NAME-scaled.png and its 96-dpi picture into NAME.png,
# and fails unless the window is n times 640 x 480 and every n x n square of
# it is one colour.
take_sharp_picture() {
    local name="$1"
    screenshot_scaled_window "$WORK_DIR/$name-scaled.png"
    expect_whole_squares "$WORK_DIR/$name-scaled.png"
    convert "$WORK_DIR/$name-scaled.png" -sample 640x480! "$WORK_DIR/$name.png"
}

start_game_standing "$game"
take_sharp_picture standing
[ "$STANDING" = "yellow 100 168" ] || fail "at $dpi dpi the player stands as '$STANDING'"
differing="$(pixels_differing "$WORK_DIR/standing.png" "$reference")"
[ "$differing" = 0 ] ||
    fail "standing at $dpi dpi, $differing pixels differ from the 96-dpi picture: see" \
        "$WORK_DIR/standing-scaled.png and $reference"

# After a walk the 96-dpi picture is the reference with the player moved:
# with the player's box and 3 pixels around it covered where it stood and
# where it stands now, the two are alike, and the box itself looks as it
# did. (What lies just around the box differs where the walk ends near the
# platform's edge.)
hold_right_walking
release_keys Right
expect_stopped "after a walk at $dpi dpi"
take_sharp_picture walked
read -r _ x y < <(find_player_in "$WORK_DIR/walked.png") ||
    fail "after a walk at $dpi dpi no player is seen: see $WORK_DIR/walked-scaled.png"
for picture in walked reference; do
    convert "$WORK_DIR/$picture.png" -fill magenta -draw "rectangle 97,165 134,202" \
        -draw "rectangle $((x - 3)),$((y - 3)) $((x + 34)),$((y + 34))" \
        "$WORK_DIR/$picture-rest.png"
done
differing="$(pixels_differing "$WORK_DIR/walked-rest.png" "$WORK_DIR/reference-rest.png")"
[ "$differing" = 0 ] ||
    fail "after a walk at $dpi dpi, $differing pixels away from the player differ from the" \
        "96-dpi picture: see $WORK_DIR/walked-scaled.png"
convert "$WORK_DIR/walked.png" -crop "32x32+$x+$y" +repage "$WORK_DIR/walked-player.png"
convert "$reference" -crop 32x32+100+168 +repage "$WORK_DIR/reference-player.png"
differing="$(pixels_differing "$WORK_DIR/walked-player.png" "$WORK_DIR/reference-player.png")"
[ "$differing" = 0 ] ||
    fail "after a walk at $dpi dpi the player, at $x,$y, has $differing pixels unlike its" \
        "96-dpi picture: see $WORK_DIR/walked-scaled.png"

press_keys Escape
expect_exit 0
