#!/usr/bin/env bash
# The Debian packages as a site gets them: builds them with CPack, checks them with lintian (any
# E: or W: fails), installs them with apt-get into a fresh minimal Debian root (debootstrap, in a
# chroot), runs the installed client there as an ordinary user on the offscreen platform with
# --screenshot and checks the picture, then removes and purges them and checks that nothing of
# theirs is left outside the user's home.
#
#   .ci/package-test.sh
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

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${AH_BUILD_DIR:-$ROOT/build}"
case "$BUILD_DIR" in /*) ;; *) BUILD_DIR="$ROOT/$BUILD_DIR" ;; esac
JOBS="${AH_JOBS:-$(nproc)}"
OUT="${AH_PKG_OUT:-$BUILD_DIR/package-test}"

log() { printf '\n=== %s\n' "$*"; }

. "$ROOT/.ci/install-packages.sh"
# file: CPack's DEB generator reads every file's type with it; dpkg-dev: dpkg-shlibdeps, which
# gives the package its library dependencies.
ah_install_missing debootstrap dpkg-dev file lintian python3
. "$ROOT/.ci/debian-root.sh"
start=$(date +%s)

log "building the .deb from $BUILD_DIR"
[ -f "$BUILD_DIR/CMakeCache.txt" ] || cmake -S "$ROOT" -B "$BUILD_DIR" >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"
rm -rf "$OUT"
mkdir -p "$OUT"
(cd "$BUILD_DIR" && cpack -G DEB -B "$OUT/cpack" >"$OUT/cpack.log") || { cat "$OUT/cpack.log"; exit 1; }
DEBS=("$OUT"/cpack/*.deb)
for deb in "${DEBS[@]}"; do dpkg-deb -f "$deb" Package Version Depends; echo; done

log "lintian"
# lintian warns against running as root but checks the same; E: and W: fail the run.
lintian --tag-display-limit 0 "${DEBS[@]}" 2>&1 | grep -v "running with root privileges" | tee "$OUT/lintian.log" || true
if grep -qE "^[EW]: " "$OUT/lintian.log"; then
    echo "lintian reports errors or warnings" >&2
    exit 1
fi

WORK="$(mktemp -d /tmp/alarmhost-pkg.XXXXXX)"
CHROOT="$WORK/root"
cleanup() {
    ah_root_remove "$CHROOT"
    rm -rf "$WORK"
}
trap cleanup EXIT

ah_root_make "$CHROOT" "$WORK/debootstrap.log"
mkdir -p "$CHROOT/tmp/debs"
cp "${DEBS[@]}" "$CHROOT/tmp/debs/"

in_root() { ah_in_root "$CHROOT" "$@"; }

log "apt-get install of the packages in the fresh root"
in_root apt-get update -q >"$OUT/apt.log" 2>&1 || { cat "$OUT/apt.log"; exit 1; }
# What the root holds before, to find what the packages leave behind after the purge.
in_root find / -xdev -path /proc -prune -o -path /tmp -prune -o -path /var/cache -prune -o -path /var/lib/apt -prune \
    -o -path /var/lib/dpkg -prune -o -path /var/log -prune -o -print | sort >"$OUT/files-before.txt"
in_root sh -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends /tmp/debs/*.deb' \
    >>"$OUT/apt.log" 2>&1 || { tail -40 "$OUT/apt.log"; exit 1; }
grep -E "^Setting up (alarmhost|liblmplatform)" "$OUT/apt.log"
ah_root_keep_downloads "$CHROOT"

log "the installed client, run by an ordinary user from / on the offscreen platform"
in_root useradd -m ahuser
as_user() { in_root runuser -u ahuser -- env HOME=/home/ahuser "$@"; }
as_user alarmhost-client --version
as_user sh -c 'cd / && QT_QPA_PLATFORM=offscreen alarmhost-client --open 1001 --screenshot /tmp/shot.png' \
    >"$OUT/client.log" 2>&1 || { cat "$OUT/client.log"; exit 1; }
[ -f "$CHROOT/home/ahuser/.local/share/alarmhost-client/journal.sqlite" ] \
    || { echo "the journal is not in the user's data folder" >&2; exit 1; }
cp "$CHROOT/tmp/shot.png" "$OUT/screenshot.png"
python3 "$ROOT/.ci/check_screenshot.py" "$OUT/screenshot.png"
log "remove and purge"
in_root sh -c 'DEBIAN_FRONTEND=noninteractive apt-get purge -y -q alarmhost-client alarmhostui-dev liblmplatform1' \
    >"$OUT/purge.log" 2>&1 || { cat "$OUT/purge.log"; exit 1; }
in_root userdel ahuser
in_root find / -xdev -path /proc -prune -o -path /tmp -prune -o -path /var/cache -prune -o -path /var/lib/apt -prune \
    -o -path /var/lib/dpkg -prune -o -path /var/log -prune -o -path /home/ahuser -prune -o -print | sort >"$OUT/files-after.txt"
# Files of the packages' dependencies stay (apt purge removes only the named packages); ours
# are named after the project.
comm -13 "$OUT/files-before.txt" "$OUT/files-after.txt" | grep -iE "alarmhost|lmplatform" >"$OUT/left-behind.txt" || true
if [ -s "$OUT/left-behind.txt" ]; then
    echo "left behind after the purge:" >&2
    cat "$OUT/left-behind.txt" >&2
    exit 1
fi

log "package test passed in $(( $(date +%s) - start )) s; picture: $OUT/screenshot.png"
