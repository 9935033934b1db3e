#!/usr/bin/env bash
# Installs the Debian packages Wayglow needs to build, test and run.
set -euo pipefail
packages=(build-essential cmake pkg-config libgtest-dev libgmock-dev
          qt6-base-dev qt6-pdf-dev libqt6pdfwidgets6 qt6-svg-dev libqt6svg6 libgl-dev fonts-liberation xvfb xauth
          clang libclang-rt-14-dev
          # the Debian package and its test: cpack's dpkg-shlibdeps, stripping
          # checks, the desktop's validators, manual pages
          dpkg-dev file desktop-file-utils shared-mime-info man-db lintian
          # design jobs (JSON), and reading the design report's PDF text back in tests
          nlohmann-json3-dev poppler-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
