#!/usr/bin/env bash
# Under GNOME Shell on Wayland with its screen at 200 %, the way a HiDPI
# laptop runs it: GNOME's settings daemon tells X clients Xft.dpi: 192, and
# the game's window is 1280 x 960 pixels, each pixel of its 640 x 480
# picture a sharp 2 x 2 square. A machine without GNOME skips the test.
# Needs, besides what gnome_kde.sh needs for GNOME on Wayland, GNOME's
# settings daemon's xsettings plugin and xrdb.
# Usage: gnome_hidpi.sh BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/moves.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/window_manager.sh"
source "$(dirname "${BASH_SOURCE[0]}")/gnome_kde.sh"

binary="$1"
xsettings=/usr/libexec/gsd-xsettings
[ -x "$xsettings" ] || skip "GNOME's settings daemon (gnome-settings-daemon) is not installed"
require_programs gnome-shell xrdb

# A screen on which mutter offers the scale of 2: it offers only scales that
# leave the screen large enough, and for the other tests' 1280 x 800 none
# but 1.
GK_MONITOR=2560x1600 gk_start_desktop gnome-shell wayland
"$GK_PYTHON" "$GK_HERE/mutter_scale.py" 2 || fail "mutter did not take the scale of 2"
start_helper gsd-xsettings "$xsettings"
xft_dpi_192() {
    xrdb -query | grep -q '^Xft.dpi:[[:space:]]*192$'
}
wait_until "$PATIENCE" xft_dpi_192 || fail "GNOME told X clients no Xft.dpi of 192: $(xrdb -query)"

# The pictures that the shared helpers look at are the window at 96 dpi.
PICTURE_SCALE=2

start_game_standing "$binary"
size="$(xwininfo -id "$GAME_WINDOW" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')"
[ "$size" = 1280x960 ] || fail "at GNOME's 200 % the window is $size, not 1280x960"
screenshot_scaled_window "$WORK_DIR/scaled.png"
expect_whole_squares "$WORK_DIR/scaled.png"
expect_level_picture
gk_key Escape
expect_exit 0
