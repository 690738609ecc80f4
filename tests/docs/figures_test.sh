#!/usr/bin/env bash
# docs/testing.md counts the tests of each kind as this build has them: a
# test added or removed without the count fails here, with the lines that
# differ and the command that writes them.
# Usage: figures_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"

require_programs ctest jq
"$1/tools/doc-figures" --check tests "$2"
