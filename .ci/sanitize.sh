#!/usr/bin/env bash
# Checking builds: every test under AddressSanitizer + UndefinedBehaviorSanitizer (LeakSanitizer
# comes with ASan), built with Clang and -Werror, and the tests labelled "concurrency" under
# Valgrind's Helgrind, built with GCC and -Werror.
#
#   .ci/sanitize.sh [asan|threads|all]      (default: all)
#
# Any sanitizer or Helgrind report fails the run. Environment:
#   AH_JOBS          parallel jobs (default: number of cores)
#   AH_BUILD_ROOT    where the build directories go (default: the source tree)
#   AH_TEST_REGEX    only the tests matching this ctest -R regex
#
# Why Helgrind and not ThreadSanitizer: the system's Qt is not built with TSan, so TSan does not
# see the locks inside libQt5Core (QMutex goes straight to futex) that order every queued
# signal; it then reports the record copied into a queued event, and even data guarded by a
# QMutex, as races in our own code, where no suppression by library name can take them away.
# Helgrind sees the same program without those false reports once races inside Qt's own code
# are suppressed (.ci/helgrind.supp), and still finds a real unguarded access.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CI_DIR="$ROOT/.ci"
JOBS="${AH_JOBS:-$(nproc)}"
BUILD_ROOT="${AH_BUILD_ROOT:-$ROOT}"
WHAT="${1:-all}"

log() { printf '\n=== %s\n' "$*"; }

# The same installer as the front-door scripts: only what is missing, with sudo when not root.
. "$ROOT/.ci/install-packages.sh"
need_packages() { ah_install_missing "$@"; }

ctest_args=(--output-on-failure -j "$JOBS")
[ -n "${AH_TEST_REGEX:-}" ] && ctest_args+=(-R "$AH_TEST_REGEX")

run_asan() {
    local dir="$BUILD_ROOT/build-asan"
    log "ASan+UBSan build with clang++-14 and -Werror in $dir"
    # The asan preset (CMakePresets.json): -O1 keeps the sanitized tests quick without losing line
    # numbers. The build does double duty: it is also the build of everything with Clang, where
    # any warning is an error (the main build is GCC's).
    (cd "$ROOT" && cmake --preset asan -B "$dir" >/dev/null) || return 1
    cmake --build "$dir" -j "$JOBS" || return 1

    # malloc_context_size=2 keeps only the allocating function in each allocation's stack, so a
    # suppression by library name drops what Qt itself allocated and leaked, and never an object
    # that our code allocated inside a Qt call (a slot, an event handler).
    export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1:malloc_context_size=2:exitcode=23"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1:exitcode=24"
    export LSAN_OPTIONS="suppressions=$CI_DIR/lsan.supp:print_suppressions=0:exitcode=23"
    log "ctest under ASan+UBSan+LSan"
    if ! (cd "$dir" && ctest "${ctest_args[@]}"); then
        # Again with full allocation stacks, so the report shows who allocated and freed.
        log "failed; re-running the failed tests with full allocation stacks"
        ASAN_OPTIONS="${ASAN_OPTIONS/malloc_context_size=2/malloc_context_size=30}" \
            bash -c "cd '$dir' && ctest --rerun-failed --output-on-failure" || true
        return 1
    fi
}

run_threads() {
    local dir="$BUILD_ROOT/build-helgrind"
    log "build for Helgrind (GCC, -Werror) in $dir"
    # The helgrind preset: also the GCC build of everything where any warning is an error, as
    # the ASan build is Clang's.
    (cd "$ROOT" && cmake --preset helgrind -B "$dir" >/dev/null) || return 1
    cmake --build "$dir" -j "$JOBS" || return 1
    # Helgrind is ~100 times slower: the stress test runs a smaller storm here (it runs in full
    # under ASan), the concurrency logic is the same.
    export AH_STRESS_EVENTS="${AH_STRESS_EVENTS_HELGRIND:-4000}"
    export AH_STRESS_PAGES="${AH_STRESS_PAGES_HELGRIND:-2}"
    log "concurrency tests under Helgrind"
    # Helgrind 3.19 can trip over its own lock bookkeeping when a plain mutex's memory is reused
    # for a shared mutex (hg_main.c assertion); such a run says nothing about the test and is
    # repeated.
    python3 "$CI_DIR/run_under.py" --build "$dir" --label concurrency --jobs "$JOBS" \
        --retry-on "Helgrind: hg_main\.c:[0-9]+ .*Assertion|the 'impossible' happened" \
        ${AH_TEST_REGEX:+--regex "$AH_TEST_REGEX"} -- \
        valgrind --tool=helgrind --error-exitcode=25 --fair-sched=yes \
        --suppressions="$CI_DIR/helgrind.supp" --num-callers=30
}

need_packages cmake g++ clang-14 libclang-rt-14-dev make qtbase5-dev libboost-dev valgrind python3
start=$(date +%s)
rc=0
case "$WHAT" in
    asan) run_asan || rc=1 ;;
    threads|helgrind) run_threads || rc=1 ;;
    all) run_asan || rc=1; run_threads || rc=1 ;;
    *) echo "usage: $0 [asan|threads|all]" >&2; exit 2 ;;
esac
log "sanitize.sh $WHAT: $([ $rc -eq 0 ] && echo passed || echo FAILED) in $(( $(date +%s) - start )) s"
exit $rc
