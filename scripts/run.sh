#!/usr/bin/env bash
# Installs what is missing, builds, and runs Wayglow: the desktop window when a
# display is present, otherwise a spacing table of the sample I-table.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/bin/quillon ]; then
  exec build/bin/quillon
fi
exec build/bin/quillon-cli local --itable build/bin/Sample-PostTop-150W.cie --light-source HPS --ip 6 --job "Sample"
