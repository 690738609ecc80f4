#!/usr/bin/env bash
# Takes the README's picture of the running game, the player standing on the
# first platform, and writes it to FILE (by default docs/screenshot.png).
# Usage: screenshot.sh BLOCKHOP [FILE]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../lib/report.sh"
source "$here/../lib/processes.sh"
source "$here/../lib/x_server.sh"
source "$here/../lib/picture.sh"
source "$here/../lib/game.sh"
source "$here/../lib/keys.sh"

game="$1"
file="${2:-$here/../../docs/screenshot.png}"

start_standing "$game"
mkdir -p "$(dirname "$file")"
screenshot_window "$WORK_DIR/screenshot.png"
# Strip the time stamps, so that a picture taken again is the same file.
convert "$WORK_DIR/screenshot.png" -strip "$file"
press_keys Escape
expect_exit 0
echo "wrote $file"
