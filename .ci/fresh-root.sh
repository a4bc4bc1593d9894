#!/usr/bin/env bash
# The front door on a truly fresh machine: clones the current commit into a fresh minimal Debian
# root (debootstrap --variant=minbase, in a chroot) that has nothing else installed, and runs
# there, as a new user would, `AH_QUICK=1 ./test.sh` and then `./demo.sh --screenshot FILE`.
# The scripts themselves must install every package they need; any failure fails the run.
# Slow (the root's packages, a full build without ccache): about half an hour on 4 cores.
#
#   .ci/fresh-root.sh
#
# Environment:
#   AH_JOBS        parallel jobs for the build in the root (default: 4)
#   AH_PKG_CACHE   the cached pristine root and downloaded packages (see .ci/debian-root.sh)
#   AH_PKG_SUITE   the Debian release of the root (default: bookworm)
#   AH_FRESH_OUT   where the logs and the demo's screenshot go (default: build/fresh-root)
#   AH_FRESH_KEEP  1: keep the root after the run (its path is printed)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${AH_JOBS:-4}"
OUT="${AH_FRESH_OUT:-$ROOT/build/fresh-root}"

log() { printf '\n=== %s\n' "$*"; }

. "$ROOT/.ci/install-packages.sh"
ah_install_missing debootstrap git python3
. "$ROOT/.ci/debian-root.sh"
start=$(date +%s)

COMMIT="$(git -C "$ROOT" rev-parse HEAD)"
if [ -n "$(git -C "$ROOT" status --porcelain --untracked-files=no)" ]; then
    echo "note: uncommitted changes are not part of the run; it tests $COMMIT" >&2
fi

rm -rf "$OUT"
mkdir -p "$OUT"
WORK="$(mktemp -d /tmp/alarmhost-fresh.XXXXXX)"
CHROOT="$WORK/root"
cleanup() {
    if [ "${AH_FRESH_KEEP:-0}" = "1" ]; then
        echo "root kept: $CHROOT (unmount proc and dev before removing it)"
    else
        ah_root_remove "$CHROOT"
        rm -rf "$WORK"
    fi
}
trap cleanup EXIT

log "fresh root"
ah_root_make "$CHROOT" "$OUT/debootstrap.log"

log "clone of $COMMIT into /src/AlarmHostUI"
git clone -q --no-local "$ROOT" "$CHROOT/src/AlarmHostUI"
git -C "$CHROOT/src/AlarmHostUI" checkout -q --detach "$COMMIT"

status=0
log "AH_QUICK=1 ./test.sh in the root (log: $OUT/test.log)"
if ! ah_in_root "$CHROOT" sh -c "cd /src/AlarmHostUI && AH_QUICK=1 JOBS=$JOBS ./test.sh" >"$OUT/test.log" 2>&1; then
    tail -60 "$OUT/test.log"
    status=1
fi
ah_root_keep_downloads "$CHROOT"
grep -E "tests passed|tests failed" "$OUT/test.log" || true

if [ "$status" -eq 0 ]; then
    log "./demo.sh --screenshot in the root (log: $OUT/demo.log)"
    if ah_in_root "$CHROOT" sh -c "cd /src/AlarmHostUI && JOBS=$JOBS ./demo.sh --open 1001 --screenshot /tmp/demo.png" \
        >"$OUT/demo.log" 2>&1 && [ -s "$CHROOT/tmp/demo.png" ]; then
        cp "$CHROOT/tmp/demo.png" "$OUT/demo.png"
        python3 "$ROOT/.ci/check_screenshot.py" "$OUT/demo.png" || status=1
    else
        tail -40 "$OUT/demo.log"
        status=1
    fi
fi

if [ "$status" -ne 0 ]; then
    log "fresh-root run FAILED after $(( $(date +%s) - start )) s"
    exit 1
fi
log "fresh-root run passed in $(( $(date +%s) - start )) s; picture: $OUT/demo.png"
