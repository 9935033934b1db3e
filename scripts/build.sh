#!/usr/bin/env bash
# Configures and builds everything into build/ (the application folder is build/bin).
# With the distribution's hardening flags where dpkg-buildflags is at hand
# (stack protector, _FORTIFY_SOURCE, relocations read-only and bound at
# start; the compiler makes position-independent programs by default): the
# package is made from this build, and the tests that hold every report's
# bytes run on it. None of them changes a computed value; the project's own
# options (-ffp-contract=off, the -O3 of the vector loops) come after them.
set -euo pipefail
cd "$(dirname "$0")/.."
flags=()
if command -v dpkg-buildflags >/dev/null; then
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  flags=(-DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
         -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)")
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
cmake --build build -j"$(nproc)"
