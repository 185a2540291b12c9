#!/usr/bin/env bash
# Fails when a C++ file differs from the project's .clang-format; prints what differs.
# To format: git ls-files '*.h' '*.cpp' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror
echo "Formatting: every file as .clang-format says."
