#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds the normal configuration and
# runs every test in it, builds the sanitizer configuration (clang, with the fuzz targets)
# and runs every test in it, then runs clang-tidy over the sources (scripts/lint.sh) while
# each reader is fuzzed for a while (scripts/fuzz.sh, one core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
jobs=$(nproc)

bash scripts/check-format.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON \
    -DVELMORA_FUZZ=ON -DVELMORA_BENCH=OFF
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
ctest --test-dir build-asan --output-on-failure -j"$jobs"

# The fuzzers run one at a time beside clang-tidy; both must pass.
bash scripts/fuzz.sh build-asan > build-asan/fuzz.log 2>&1 &
fuzzing=$!
lint=0
bash scripts/lint.sh build || lint=$?
fuzz=0
wait "$fuzzing" || fuzz=$?
cat build-asan/fuzz.log
exit $((lint || fuzz))
