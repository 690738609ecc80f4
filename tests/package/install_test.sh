#!/usr/bin/env bash
# Installs the build under test into a fresh prefix, checks that only the
# program and its desktop files and documents land there, and plays the
# installed program: its window must come up carrying the installed icon at
# every size it offers, and Escape must end it with status 0.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build_dir="$1"
here="$(dirname "${BASH_SOURCE[0]}")"
. "$here/tree.sh"
. "$here/../lib/report.sh"
. "$here/../lib/processes.sh"
. "$here/../lib/x_server.sh"
. "$here/../lib/picture.sh"
. "$here/../lib/game.sh"
. "$here/../lib/keys.sh"

# The sizes at which the game hands its window the icon.
window_icon_sizes=(16 32 48 64)

# Writes each icon that the window carries to $WORK_DIR/window-SIZE.txt, one
# pixel a line as picture_pixels writes them, and prints the sizes.
save_window_icons() {
    xprop -id "$GAME_WINDOW" -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON |
        sed 's/^[^=]*=//' | tr ',' '\n' |
        awk -v dir="$WORK_DIR" '
            width == 0 { width = $1; next }
            left == 0 { left = width * $1; file = dir "/window-" width ".txt"; print width; next }
            {
                print int($1 / 65536) % 256, int($1 / 256) % 256, $1 % 256, int($1 / 16777216) > file
                if (--left == 0) { close(file); width = 0 }
            }'
}

window_carries_every_icon_size() {
    [ "$(save_window_icons | xargs)" = "${window_icon_sizes[*]}" ]
}

# The game sets its icons on a connection to the X server of its own, which
# need not have reached the server by the first frame.
expect_window_icons() {
    local size png
    wait_until "$PATIENCE" window_carries_every_icon_size ||
        fail "the window carries icons of sizes '$(save_window_icons | xargs)', expected '${window_icon_sizes[*]}'"
    for size in "${window_icon_sizes[@]}"; do
        png="$prefix/share/icons/hicolor/${size}x${size}/apps/blockhop.png"
        cmp -s <(picture_pixels "$png") "$WORK_DIR/window-$size.txt" ||
            fail "the window's $size-pixel icon is not the installed $png"
    done
}

prefix="$WORK_DIR/prefix"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
installed_files bin | expect_tree "$prefix"

start_x_server
start_game "$prefix/bin/blockhop"
wait_game_ready
expect_window_icons
press_keys Escape
expect_exit 0
