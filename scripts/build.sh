#!/usr/bin/env bash
# Configures and builds one build tree.
# usage: build.sh <build-dir> <Debug|Release|RelWithDebInfo> [sanitize|plain] [target]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$1"
type="$2"
sanitize="${3:-}"
target="${4:-}"

generator=()
if command -v ninja >/dev/null 2>&1; then
    generator=(-G Ninja)
fi

werror=OFF
if [ -n "${CI:-}" ]; then
    werror=ON
fi

san=OFF
bench=ON
if [ "$sanitize" = "sanitize" ]; then
    san=ON
    # The benchmarks are compiled by the plain build; a sanitized one would measure nothing.
    bench=OFF
fi

# Line tables only in the builds with debug information: failures and the sanitizers still
# name functions, files and lines, and the build takes about a quarter less time.
cmake -S "$root" -B "$dir" "${generator[@]}" \
    -DCMAKE_BUILD_TYPE="$type" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
    -DVANTOREL_WERROR="$werror" \
    -DVANTOREL_SANITIZE="$san" \
    -DVANTOREL_BUILD_BENCH="$bench" >/dev/null
jobs="$("$root/scripts/cpus.sh")"
if [ -n "$target" ]; then
    cmake --build "$dir" --parallel "$jobs" --target "$target"
else
    cmake --build "$dir" --parallel "$jobs"
fi
