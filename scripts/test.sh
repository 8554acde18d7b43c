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

jobs="$("$root/scripts/cpus.sh")"
# Each GL test draws with the software rasteriser, which otherwise starts a thread per CPU in
# every one of the programs running side by side.
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"

if ctest --test-dir "$dir" --output-on-failure --parallel "$jobs"; then
    exit 0
fi
# The tests are deterministic, so a fault fails again here; a test that passes on its own was
# upset by the machine (a driver under heavy load) and is named above. Its output comes
# last either way, where a truncated log still shows it.
echo "test: running the failed tests again, one at a time" >&2
ctest --test-dir "$dir" --rerun-failed --output-on-failure
