#!/usr/bin/env bash
# Real key events for the window that has the focus (xdotool, through the X
# server's XTEST extension). KEY names are X keysyms: Left, Right, Up, Down,
# Escape, space.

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
    local taps="$1" keys=(Down space a z Return Tab F1 Shift_L BackSpace Up) flood=() i
    for ((i = 0; i < taps; i++)); do
        flood+=("${keys[i % ${#keys[@]}]}")
    done
    press_keys --delay 0 "${flood[@]}"
}
