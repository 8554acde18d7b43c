#!/usr/bin/env bash
# Configures and builds one build tree.
# usage: build.sh <build-dir> <Debug|Release|RelWithDebInfo> [sanitize]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$1"
type="$2"
sanitize="${3:-}"

generator=()
if command -v ninja >/dev/null 2>&1; then
    generator=(-G Ninja)
fi

werror=OFF
if [ -n "${CI:-}" ]; then
    werror=ON
fi

san=OFF
if [ "$sanitize" = "sanitize" ]; then
    san=ON
fi

cmake -S "$root" -B "$dir" "${generator[@]}" \
    -DCMAKE_BUILD_TYPE="$type" \
    -DVANTOREL_WERROR="$werror" \
    -DVANTOREL_SANITIZE="$san" >/dev/null
jobs="$(nproc 2>/dev/null || echo 2)"
cmake --build "$dir" --parallel "$jobs"
