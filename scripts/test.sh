#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then the core and CLI
# tests and the fuzzers again under the sanitizers (scripts/test-sanitized.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 -j"$(nproc)")
bash scripts/test-sanitized.sh
