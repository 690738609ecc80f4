#!/usr/bin/env bash
# What focus_elsewhere does to a window reaches an Allegro display as one
# ALLEGRO_EVENT_DISPLAY_SWITCH_OUT and then one _SWITCH_IN: the events that
# focus_change.sh means to give the game. The probe names the events it gets.
# Usage: focus_events.sh PROBE
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/window_manager.sh"

probe_saw_out_then_in() {
    [ "$(game_stdout)" = $'switch out\nswitch in' ]
}

start_x_server
start_game "$1"
wait_game_ready
focus_elsewhere
wait_until "$PATIENCE" probe_saw_out_then_in ||
    fail "the probe saw '$(game_stdout)', expected a switch out, then a switch in"
send_close_request
expect_exit 0
