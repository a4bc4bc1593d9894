#!/usr/bin/env bash
# Builds the project into build/ and starts the client with the alarm-host page on the
# built-in scenario. Arguments go to the client, e.g. ./demo.sh --open 1001
# On a fresh Debian machine it first installs the packages it needs (only those missing).
set -euo pipefail
cd "$(dirname "$0")"

. .ci/install-packages.sh
ah_install_missing

JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
BUILD_DIR="${AH_BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
cmake --build "$BUILD_DIR" -j"$JOBS" --target alarmhost-client

# The English catalogue gives the page's tab and menu keys readable names, as a host's own
# catalogue would; an explicit --translations on the command line wins.
QM="$BUILD_DIR/bin/translations/AlarmHostUI_en.qm"
case " $* " in
    *" --translations "*) ;;
    *) if [ -f "$QM" ]; then set -- --translations "$QM" "$@"; fi ;;
esac

exec "$BUILD_DIR/bin/alarmhost-client" "$@"
