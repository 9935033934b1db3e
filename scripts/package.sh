#!/usr/bin/env bash
# Builds the Debian package of Wayglow, build/wayglow_<version>-1_<arch>.deb,
# from the build tree; with --install, installs it with apt as well.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
(cd build && cpack -G DEB)
deb=$(ls -t build/wayglow_*.deb | head -n 1)
echo "Built $deb"
if [ "${1:-}" = "--install" ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get install -y "./$deb"
fi
