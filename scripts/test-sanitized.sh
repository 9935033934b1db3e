#!/usr/bin/env bash
# Builds the core and CLI tests and the file readers' fuzzers with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs
# them: every seed replayed, each fuzzer for a few seconds. The first error
# stops the test that met it. Leaks of Qt and fontconfig are suppressed
# (.ci/lsan.supp), the project's own are not. Called by scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
# intercept_tls_get_addr=0: this clang's leak checker misreads the dynamic TLS
# blocks of this glibc and its tracer dies with "Tracer caught signal 11" after
# a test has passed (a fault of the sanitizer runtime). Without it, the dynamic
# TLS of loaded libraries (Qt's plugins, fontconfig) is not scanned; the
# program's own heap, stacks and static TLS are, as before.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp:print_suppressions=0"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DWAYGLOW_FUZZ=ON -DWAYGLOW_BUILD_UI=OFF >/dev/null
# Every test folder of the core and the CLI (not the Qt drawing and windows).
targets=(quillon-cli)
for folder in tests/*/; do
  name=$(basename "$folder")
  case $name in ui|render) continue ;; esac
  if compgen -G "$folder*_test.cpp" >/dev/null; then targets+=("test_$name"); fi
done
for corpus in fuzz/corpus/*/; do
  reader=$(basename "$corpus")
  targets+=("fuzz_$reader" "fuzz_replay_$reader")
done
cmake --build build-asan -j"$(nproc)" --target "${targets[@]}"
cd build-asan
# The programs left unbuilt (render, ui) are not run.
ctest --output-on-failure --timeout 600 -j"$(nproc)" -E '_NOT_BUILT$'

