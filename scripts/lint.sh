#!/usr/bin/env bash
# clang-tidy over the program's sources (src/), with the compile commands of the build
# folder given (default: build). The checks are in .clang-tidy (src/ui/.clang-tidy for the
# windows); any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[[ -f "$build/compile_commands.json" ]] || { echo "No $build/compile_commands.json: build first." >&2; exit 2; }
# One clang-tidy a file, as many at once as there are cores; the count of suppressed
# warnings in system headers is left out of the output.
git ls-files 'src/*.cpp' |
    xargs -P"$(nproc)" -n1 clang-tidy -p "$build" --quiet 2>&1 |
    sed '/warnings generated\.$/d'
echo "clang-tidy: no finding."
