#!/usr/bin/env bash
# Builds the project into build/ and runs every test on Qt's offscreen platform, then the
# benchmarks in their quick mode (nothing judged), then the checking runs: every test under
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer, the concurrency tests under
# Helgrind, the fuzz targets for a bounded time, the Debian packages installed into a fresh
# minimal Debian root, and this commit's ./test.sh and ./demo.sh in another such root
# (.ci/fresh-root.sh). Any failure or report fails the run.
# On a fresh Debian machine it first installs the packages it needs (only those missing).
#
#   ./test.sh [ctest arguments]     AH_QUICK=1 ./test.sh  skips the checking runs
set -euo pipefail
cd "$(dirname "$0")"

. .ci/install-packages.sh
ah_install_missing

JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
BUILD_DIR="${AH_BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
cmake --build "$BUILD_DIR" -j"$JOBS"
# No include and no target link may run back up the layers (hostapi, platform, plug-in and
# simulator, client).
python3 .ci/check_layers.py "$BUILD_DIR"

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure -j4 "$@"

# The benchmarks run at a tiny size so that they keep building and running; no time is judged.
"$BUILD_DIR/bin/bench_icons_layout" --quick
"$BUILD_DIR/bin/bench_page" --quick
"$BUILD_DIR/bin/bench_journal" --quick
"$BUILD_DIR/bin/bench_site" --quick

if [ "${AH_QUICK:-0}" != "1" ]; then
    AH_JOBS="$JOBS" .ci/sanitize.sh all
    AH_JOBS="$JOBS" .ci/fuzz.sh
    AH_JOBS="$JOBS" AH_BUILD_DIR="$BUILD_DIR" .ci/package-test.sh
    # The front door on a machine with nothing installed (about 2.5 minutes on 4 cores once the
    # root is cached, a few more on CI's 2); AH_FRESH_ROOT=0 leaves it out.
    if [ "${AH_FRESH_ROOT:-1}" != "0" ]; then
        AH_JOBS="$JOBS" AH_FRESH_OUT="$BUILD_DIR/fresh-root" .ci/fresh-root.sh
    fi
fi
