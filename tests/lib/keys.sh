#!/usr/bin/env bash
# Real key events for the window that has the focus (xdotool, through the X
# server's XTEST extension). KEY names are X keysyms: Left, Right, Up, Down,
# Escape, space.
#
# xdotool sends a keysym with whatever modifiers its level needs in the
# server's keyboard map, so a key that the tests count, or send as one the
# game ignores, sits on the first level of its key in the US map that the
# tests' X servers (Xvfb, Xwayland) start with, whatever xkb-data's version:
# the arrows, letters, digits, minus, equal, comma, period, space and the
# editing keys. The function keys do not: xkb-data 2.48 gives them a key type under which
# xdotool sends F1 wrapped in an Alt press and release (and F4 becomes a
# window manager's Alt+F4).

press_keys() {
    xdotool key "$@"
}

hold_keys() {
    xdotool keydown "$@"
}

release_keys() {
    xdotool keyup "$@"
}

# Sends TAPS key taps, as fast as xdotool can, of ten keys in turn: Up, which
# starts a jump, and nine that the game does not use (Escape, which would end
# it, is not among them). Each tap is a key-down and a key-up; Allegro adds a
# character event to each key-down.
send_key_flood() {
    local taps="$1" keys=(Down space a z Return Tab period Shift_L BackSpace Up) flood=() i
    for ((i = 0; i < taps; i++)); do
        flood+=("${keys[i % ${#keys[@]}]}")
    done
    press_keys --delay 0 "${flood[@]}"
}
