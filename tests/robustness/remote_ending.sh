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
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

display="$1" desktop="$2" ending="$3" binary="$4"
case "$display" in
    no-shm) server=(-extension MIT-SHM) ;;
    tcp) server=(-listen tcp) ;;
    *) e2e_fail "no such display: $display" ;;
esac
case "$desktop" in
    bare) e2e_start_xvfb 800x600x24 "${server[@]}" ;;
    openbox) desktop_start_openbox "${server[@]}" ;;
    *) e2e_fail "no such desktop: $desktop" ;;
esac
if [ "$display" = tcp ]; then
    e2e_reach_display_over_tcp
fi

e2e_start_game_standing "$binary"
if [ "$desktop" = openbox ]; then
    desktop_expect_active "$E2E_WINDOW" "the game's window"
fi
case "$ending" in
    escape) e2e_key Escape ;;
    close) e2e_close_request ;;
    lost)
        robust_lose_game
        e2e_key space
        ;;
    *) e2e_fail "no such ending: $ending" ;;
esac
e2e_expect_exit 0
e2e_expect_stdout "$E2E_CONSTRUCTION_TEXT"
e2e_expect_stderr_empty
