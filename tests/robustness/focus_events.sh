#!/usr/bin/env bash
# What focus_elsewhere does to a window reaches an Allegro display as one
# ALLEGRO_EVENT_DISPLAY_SWITCH_OUT and then one _SWITCH_IN: the events that
# focus_change.sh means to give the game. The probe names the events it gets.
# Usage: focus_events.sh PROBE
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

probe_saw_out_then_in() {
    [ "$(e2e_game_stdout)" = $'switch out\nswitch in' ]
}

e2e_start_xvfb
e2e_start_game "$1"
e2e_wait_game_ready
robust_focus_elsewhere
e2e_poll 10 probe_saw_out_then_in ||
    e2e_fail "the probe saw '$(e2e_game_stdout)', expected a switch out, then a switch in"
e2e_close_request
e2e_expect_exit 0
