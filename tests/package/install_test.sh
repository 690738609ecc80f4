#!/usr/bin/env bash
# Installs the build under test into a fresh prefix, checks that only the
# program and its documents land there, and plays the installed program: its
# window must come up and Escape must end it with status 0.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build_dir="$1"
here="$(dirname "${BASH_SOURCE[0]}")"
. "$here/tree.sh"
. "$here/../e2e/lib.sh"

prefix="$E2E_DIR/prefix"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
expect_installed_tree "$prefix"

e2e_start_xvfb
e2e_start_game "$prefix/bin/blockhop"
e2e_wait_game_ready
e2e_key Escape
e2e_expect_exit 0
