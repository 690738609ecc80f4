#!/usr/bin/env bash
# The picture: a 640 x 480 window, sky blue behind four green platforms where
# the level puts them, each outlined in black 3 pixels thick across its edges,
# and the player's block standing yellow, outlined too, on the first one.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

points=()
colours=()
what=()

expect() {
    points+=("$1,$2")
    colours+=("$3")
    what+=("$4")
}

# A box from LEFT, TOP to RIGHT, BOTTOM filled with FILL: its middle, and
# across each edge the colour outside, the outline and the fill. Below the
# box lies BELOW.
expect_box() {
    local name="$1" left="$2" top="$3" right="$4" bottom="$5" fill="$6" below="$7"
    local x=$(((left + right) / 2)) y=$(((top + bottom) / 2))
    expect "$x" "$y" "$fill" "$name: middle"
    expect $((left - 3)) "$y" "$E2E_SKY" "$name: left of it"
    expect $((right + 3)) "$y" "$E2E_SKY" "$name: right of it"
    expect "$x" $((top - 3)) "$E2E_SKY" "$name: above it"
    expect "$x" $((bottom + 3)) "$below" "$name: below it"
    expect $((left + 3)) "$y" "$fill" "$name: inside its left edge"
    expect $((right - 3)) "$y" "$fill" "$name: inside its right edge"
    expect "$x" $((top + 3)) "$fill" "$name: inside its top edge"
    expect "$x" $((bottom - 3)) "$fill" "$name: inside its bottom edge"
    local offset
    for offset in -1 0; do
        expect $((left + offset)) "$y" "$E2E_BLACK" "$name: outline on its left edge"
        expect $((right + offset)) "$y" "$E2E_BLACK" "$name: outline on its right edge"
        expect "$x" $((top + offset)) "$E2E_BLACK" "$name: outline on its top edge"
        expect "$x" $((bottom + offset)) "$E2E_BLACK" "$name: outline on its bottom edge"
    done
}

e2e_start_standing "$1"
shot="$E2E_DIR/picture.png"
e2e_screenshot "$shot"

size="$(convert "$shot" -format '%wx%h' info:)"
[ "$size" = 640x480 ] || e2e_fail "the window is $size, not 640x480"

for corner in 2,2 637,2 2,477 637,477 320,100 600,300; do
    expect "${corner%,*}" "${corner#*,}" "$E2E_SKY" "the sky"
done
expect_box "platform 1" 50 200 250 230 "$E2E_GREEN" "$E2E_SKY"
expect_box "platform 2" 150 250 450 280 "$E2E_GREEN" "$E2E_SKY"
expect_box "platform 3" 100 330 400 360 "$E2E_GREEN" "$E2E_SKY"
expect_box "platform 4" 40 400 540 430 "$E2E_GREEN" "$E2E_SKY"
expect_box "the player" 100 168 132 200 "$E2E_YELLOW" "$E2E_GREEN"

mapfile -t seen < <(e2e_pixels "$shot" "${points[@]}")
wrong=0
for i in "${!points[@]}"; do
    if [ "${seen[i]:-none}" != "${colours[i]}" ]; then
        echo "at ${points[i]} (${what[i]}): ${seen[i]:-none}, expected ${colours[i]}" >&2
        wrong=$((wrong + 1))
    fi
done
[ "$wrong" -eq 0 ] || e2e_fail "$wrong of ${#points[@]} pixels are wrong: see $shot"
e2e_key Escape
e2e_expect_exit 0
