#!/usr/bin/env bash
# Builds the libFuzzer targets (clang++, AddressSanitizer + UndefinedBehaviorSanitizer) and
# runs each for a bounded time, starting from the seeds under tests/fuzz/corpus/.
#
# usage: fuzz.sh [seconds-per-target] [target...] [-- libFuzzer flags...]
#   seconds-per-target  default 60
#   target              save_file, remote_values, content, asset, level (default: all five)
#   libFuzzer flags     passed on to every target, e.g. -- -max_len=65536 -jobs=4
#
# Inputs the fuzzer adds to a corpus go to build/fuzz/corpus/<target>/ (the seeds stay
# untouched); a crashing input is written to build/fuzz/findings/<target>/ and the script
# goes on with the next target, exiting non-zero at the end. Replay one with
#   build/fuzz/fuzz/fuzz_<target> <file>
# Installs clang and the fuzzer runtime through apt when they are missing; the normal build
# does not need them, so setup.sh leaves them out.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "fuzz: seconds per target must be a whole number of at least 1, not '$seconds'" >&2
    exit 2
fi
shift || true
all_targets=(save_file remote_values content asset level)
targets=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    targets+=("$1")
    shift
done
[ "${1:-}" = "--" ] && shift
extra=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")
for t in "${targets[@]}"; do
    if [[ " ${all_targets[*]} " != *" $t "* ]]; then
        echo "fuzz: unknown target '$t' (one of: ${all_targets[*]})" >&2
        exit 2
    fi
done

"$root/scripts/setup.sh"
missing=()
for p in clang libclang-rt-14-dev; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "fuzz: installing ${missing[*]}" >&2
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

dir="$root/build/fuzz"
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S "$root" -B "$dir" "${generator[@]}" \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVANTOREL_FUZZ=ON \
    -DVANTOREL_BUILD_TESTS=OFF \
    -DVANTOREL_BUILD_BENCH=OFF >/dev/null
build_targets=()
for t in "${targets[@]}"; do build_targets+=(--target "fuzz_$t"); done
cmake --build "$dir" --parallel "$(nproc 2>/dev/null || echo 2)" "${build_targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

failed=()
for t in "${targets[@]}"; do
    corpus="$dir/corpus/$t"
    findings="$dir/findings/$t"
    mkdir -p "$corpus" "$findings"
    echo "fuzz: $t for ${seconds}s" >&2
    status=0
    # One level input plays a whole level (the slowest runner takes minutes of game time).
    timeout=10
    [ "$t" = level ] && timeout=120
    (cd "$findings" && "$dir/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout="$timeout" \
        -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$findings/" "${extra[@]}" \
        "$corpus" "$root/tests/fuzz/corpus/$t") >"$dir/$t.log" 2>&1 || status=$?
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)' "$dir/$t.log" >&2 || true
    if [ "$status" -ne 0 ]; then
        echo "fuzz: $t FOUND A FAULT (exit $status); see $dir/$t.log and $findings/" >&2
        grep -m1 -E '^==[0-9]+==ERROR|runtime error|^SUMMARY' "$dir/$t.log" >&2 || true
        failed+=("$t")
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: faults found by: ${failed[*]}" >&2
    exit 1
fi
echo "fuzz: no fault found in ${seconds}s per target" >&2
