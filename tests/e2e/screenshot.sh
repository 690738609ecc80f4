#!/usr/bin/env bash
# Takes the README's picture of the running game, the player standing on the
# first platform, and writes it to FILE (by default docs/screenshot.png).
# Usage: screenshot.sh BLOCKHOP [FILE]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"

game="$1"
file="${2:-$here/../../docs/screenshot.png}"

e2e_start_standing "$game"
mkdir -p "$(dirname "$file")"
e2e_screenshot "$E2E_DIR/screenshot.png"
# Strip the time stamps, so that a picture taken again is the same file.
convert "$E2E_DIR/screenshot.png" -strip "$file"
e2e_key Escape
e2e_expect_exit 0
echo "wrote $file"
