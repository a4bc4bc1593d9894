#!/usr/bin/env bash
# The Debian package as a site gets it: builds the .deb with CPack, installs it with apt-get
# into a fresh minimal Debian root (debootstrap, in a chroot), runs the installed client there
# on the offscreen platform with --screenshot, and checks the picture.
#
#   tools/ci/package-test.sh
#
# Environment:
#   AH_BUILD_DIR       the configured and built tree to package (default: build)
#   AH_JOBS            parallel jobs for the build (default: number of cores)
#   AH_PKG_CACHE       where the pristine root (a tarball) and the downloaded packages are kept
#                      between runs (default: /var/cache/alarmhost-ci); without it the root is
#                      made anew, which takes a few minutes more
#   AH_PKG_SUITE       the Debian release of the root (default: bookworm)
#   AH_PKG_OUT         where the .deb and the screenshot go (default: <build>/package-test)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD_DIR="${AH_BUILD_DIR:-$ROOT/build}"
case "$BUILD_DIR" in /*) ;; *) BUILD_DIR="$ROOT/$BUILD_DIR" ;; esac
JOBS="${AH_JOBS:-$(nproc)}"
OUT="${AH_PKG_OUT:-$BUILD_DIR/package-test}"

log() { printf '\n=== %s\n' "$*"; }

. "$ROOT/.ci/install-packages.sh"
# file: CPack's DEB generator reads every file's type with it; dpkg-dev: dpkg-shlibdeps, which
# gives the package its library dependencies.
ah_install_missing debootstrap dpkg-dev file python3
. "$ROOT/tools/ci/debian-root.sh"
start=$(date +%s)

log "building the .deb from $BUILD_DIR"
[ -f "$BUILD_DIR/CMakeCache.txt" ] || cmake -S "$ROOT" -B "$BUILD_DIR" >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS" --target alarmhost-client
rm -rf "$OUT"
mkdir -p "$OUT"
(cd "$BUILD_DIR" && cpack -G DEB -B "$OUT/cpack" >"$OUT/cpack.log") || { cat "$OUT/cpack.log"; exit 1; }
DEB="$(ls "$OUT"/cpack/*.deb)"
dpkg-deb -f "$DEB" Package Version Depends

WORK="$(mktemp -d /tmp/alarmhost-pkg.XXXXXX)"
CHROOT="$WORK/root"
cleanup() {
    ah_root_remove "$CHROOT"
    rm -rf "$WORK"
}
trap cleanup EXIT

ah_root_make "$CHROOT" "$WORK/debootstrap.log"
cp "$DEB" "$CHROOT/tmp/"
DEB_NAME="$(basename "$DEB")"

in_root() { ah_in_root "$CHROOT" "$@"; }

log "apt-get install ./$DEB_NAME in the fresh root"
in_root apt-get update -q >"$OUT/apt.log" 2>&1 || { cat "$OUT/apt.log"; exit 1; }
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "./tmp/$DEB_NAME" \
    >>"$OUT/apt.log" 2>&1 || { tail -40 "$OUT/apt.log"; exit 1; }
grep -E "^(Setting up|Unpacking) alarmhost-client" "$OUT/apt.log"
ah_root_keep_downloads "$CHROOT"

log "the installed client, run from / on the offscreen platform"
in_root alarmhost-client --version
in_root sh -c 'cd / && QT_QPA_PLATFORM=offscreen alarmhost-client --open 1001 --screenshot /tmp/shot.png' \
    >"$OUT/client.log" 2>&1 || { cat "$OUT/client.log"; exit 1; }
cp "$CHROOT/tmp/shot.png" "$OUT/screenshot.png"

python3 "$ROOT/tools/ci/check_screenshot.py" "$OUT/screenshot.png"
log "package test passed in $(( $(date +%s) - start )) s; picture: $OUT/screenshot.png"
