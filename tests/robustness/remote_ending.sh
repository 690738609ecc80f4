#!/usr/bin/env bash
# On an X server that shares no memory with the game, as over ssh -X, every
# frame travels to it as an image. The game ends there as cleanly as anywhere:
# Escape, a close request and the key after a lost game each end it with
# status 0, its progress texts and nothing on standard error, with or without
# a window manager. The server has no shared-memory extension, or the game
# reaches it through TCP. The close request is the WM_DELETE_WINDOW message
# that a window manager sends, sent directly: on a loaded machine an Alt+F4
# through the X server that the game's frames keep busy was seen never to
# come back from openbox as a request, while the game waited on for events.
# That Alt+F4 becomes this request is desktop.openbox_play's to show.
# Usage: remote_ending.sh no-shm|tcp bare|openbox escape|close|lost BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/moves.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/window_manager.sh"

display="$1" desktop="$2" ending="$3" binary="$4"
case "$display" in
    no-shm) server=(-extension MIT-SHM) ;;
    tcp) server=(-listen tcp) ;;
    *) fail "no such display: $display" ;;
esac
case "$desktop" in
    bare) start_x_server 800x600x24 "${server[@]}" ;;
    openbox) start_openbox "${server[@]}" ;;
    *) fail "no such desktop: $desktop" ;;
esac
if [ "$display" = tcp ]; then
    reach_display_over_tcp
fi

start_game_standing "$binary"
if [ "$desktop" = openbox ]; then
    expect_active "$GAME_WINDOW" "the game's window"
fi
case "$ending" in
    escape) press_keys Escape ;;
    close) send_close_request ;;
    lost)
        lose_game
        end_lost_game press_keys space
        ;;
    *) fail "no such ending: $ending" ;;
esac
expect_exit 0
expect_stdout "$CONSTRUCTION_TEXT"
expect_stderr_empty
