#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
# usage: test.sh [--sanitize]   (AddressSanitizer + UndefinedBehaviorSanitizer build)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"

if [ "${1:-}" = "--sanitize" ]; then
    dir="$root/build/sanitize"
    "$root/scripts/build.sh" "$dir" Debug sanitize
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
    dir="$root/build/test"
    "$root/scripts/build.sh" "$dir" RelWithDebInfo
fi

ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc 2>/dev/null || echo 2)"
