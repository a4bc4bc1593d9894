#!/usr/bin/env bash
# Builds the project into build/ and runs every test on Qt's offscreen platform.
# On a fresh Debian machine it first installs the packages it needs (only those missing).
set -euo pipefail
cd "$(dirname "$0")"

. .ci/install-packages.sh
ah_install_missing

JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
BUILD_DIR="${AH_BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
cmake --build "$BUILD_DIR" -j"$JOBS"

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure -j4 "$@"
