#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang and libFuzzer (+ ASan, UBSan) and runs each
# for a bounded time from its corpus. Any crash, sanitizer report or failed invariant fails the
# run; the input that caused it is kept under build-fuzz/crashes/ and replayed with full stacks.
#
#   .ci/fuzz.sh [target...]        (default: every target)
#
# Environment:
#   AH_FUZZ_SECONDS  time per target (default 60)
#   AH_JOBS          targets run at the same time (default: number of cores)
#   AH_BUILD_ROOT    where build-fuzz goes (default: the source tree)
#
# New inputs found go to a scratch corpus in build-fuzz, never into the committed one: a crash
# becomes a regression case by copying its file into tests/fuzz/corpus/<target>/ by hand, where
# the project's build replays it as the test fuzz_replay_<target>.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CI_DIR="$ROOT/.ci"
JOBS="${AH_JOBS:-$(nproc)}"
SECONDS_PER_TARGET="${AH_FUZZ_SECONDS:-60}"
BUILD="${AH_BUILD_ROOT:-$ROOT}/build-fuzz"
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=(code layout rename scenario panel journal site)

log() { printf '\n=== %s\n' "$*"; }

# The same installer as the front-door scripts: only what is missing, with sudo when not root.
. "$ROOT/.ci/install-packages.sh"
need_packages() { ah_install_missing "$@"; }

need_packages cmake make clang-14 libclang-rt-14-dev qtbase5-dev libboost-dev
start=$(date +%s)

log "fuzz targets in $BUILD"
cmake -S "$ROOT/tests/fuzz" -B "$BUILD" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$JOBS"

# As in sanitize.sh: only the allocating frame is kept, so the Qt library suppressions never
# hide our own allocations; a crash is replayed below with full stacks.
export ASAN_OPTIONS="detect_leaks=1:malloc_context_size=2:abort_on_error=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$CI_DIR/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

run_target() {
    local t="$1" work="$BUILD/corpus-work/$1" crashes="$BUILD/crashes"
    mkdir -p "$work" "$crashes"
    rm -f "$crashes/$t-"*
    "$BUILD/fuzz_$t" -max_total_time="$SECONDS_PER_TARGET" -timeout=20 -rss_limit_mb=2560 \
        -max_len=8192 -print_final_stats=1 -artifact_prefix="$crashes/$t-" \
        "$work" "$ROOT/tests/fuzz/corpus/$t" > "$BUILD/fuzz_$t.log" 2>&1
    echo $? > "$BUILD/fuzz_$t.rc"
}

failed=0
running=0
for t in "${TARGETS[@]}"; do
    [ -x "$BUILD/fuzz_$t" ] || { echo "no fuzz target $t" >&2; exit 2; }
    rm -f "$BUILD/fuzz_$t.rc"
    set +e; run_target "$t" & set -e
    running=$((running + 1))
    if [ "$running" -ge "$JOBS" ]; then wait -n || true; running=$((running - 1)); fi
done
wait || true
for t in "${TARGETS[@]}"; do
    rc=$(cat "$BUILD/fuzz_$t.rc" 2>/dev/null || echo 99)
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$BUILD/fuzz_$t.log" | grep -o '[0-9]*$' || true)
    if [ "$rc" -eq 0 ]; then
        echo "  ok    $t: ${runs:-?} inputs in ${SECONDS_PER_TARGET} s"
    else
        failed=$((failed + 1))
        echo "  FAIL  $t (exit $rc):"
        grep -E 'invariant failed|ERROR:|SUMMARY:|runtime error' "$BUILD/fuzz_$t.log" | head -5 | sed 's/^/        /'
        for f in "$BUILD/crashes/$t-"*; do
            [ -e "$f" ] || continue
            echo "        input kept: $f"
            echo "        --- replayed with full stacks:"
            ASAN_OPTIONS="detect_leaks=1:malloc_context_size=30" "$BUILD/fuzz_$t" "$f" 2>&1 | tail -40 | sed 's/^/        /'  || true
        done
    fi
done
passed=$(( ${#TARGETS[@]} - failed ))
echo "fuzz: $passed passed, $failed failed"
log "fuzz.sh: $([ $failed -eq 0 ] && echo passed || echo FAILED) in $(( $(date +%s) - start )) s"
[ "$failed" -eq 0 ]
