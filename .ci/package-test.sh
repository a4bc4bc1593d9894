#!/usr/bin/env bash
# The Debian package as a site gets it: builds the .deb with CPack, installs it with apt-get
# into a fresh minimal Debian root (debootstrap, in a chroot), runs the installed client there
# on the offscreen platform with --screenshot, and checks the picture.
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
CACHE="${AH_PKG_CACHE:-/var/cache/alarmhost-ci}"
SUITE="${AH_PKG_SUITE:-bookworm}"
OUT="${AH_PKG_OUT:-$BUILD_DIR/package-test}"

log() { printf '\n=== %s\n' "$*"; }

. "$ROOT/.ci/install-packages.sh"
# dpkg-dev: dpkg-shlibdeps, which gives the package its library dependencies.
ah_install_missing debootstrap dpkg-dev python3
start=$(date +%s)

# The Debian mirror this machine's apt already uses, for the suite (not the security archive).
mirror_from_apt_sources() {
    python3 - "$SUITE" <<'PY'
import glob, re, sys
suite = sys.argv[1]
found = []
for path in sorted(glob.glob('/etc/apt/sources.list.d/*.sources')):
    for stanza in re.split(r'\n\s*\n', open(path).read()):
        fields = {}
        for line in stanza.splitlines():
            if line.startswith('#') or ':' not in line:
                continue
            key, value = line.split(':', 1)
            fields[key.strip().lower()] = value.split()
        if 'deb' in fields.get('types', []) and suite in fields.get('suites', []) and 'main' in fields.get('components', []):
            found += fields.get('uris', [])
for path in ['/etc/apt/sources.list'] + sorted(glob.glob('/etc/apt/sources.list.d/*.list')):
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for line in lines:
        words = re.sub(r'\[[^]]*\]', '', line.split('#', 1)[0]).split()
        if len(words) >= 4 and words[0] == 'deb' and words[2] == suite and 'main' in words[3:]:
            found.append(words[1])
if not found:
    sys.exit("no deb source for %s in /etc/apt/sources.list*" % suite)
print(found[0])
PY
}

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
    for m in proc dev/pts dev; do
        mountpoint -q "$CHROOT/$m" 2>/dev/null && umount -l "$CHROOT/$m" || true
    done
    rm -rf --one-file-system "$WORK"
}
trap cleanup EXIT

TARBALL="$CACHE/debian-$SUITE-minbase.tar"
mkdir -p "$CHROOT"
if [ -f "$TARBALL" ]; then
    log "pristine $SUITE root from $TARBALL"
    tar -xf "$TARBALL" -C "$CHROOT"
else
    MIRROR="$(mirror_from_apt_sources)"
    log "debootstrap --variant=minbase $SUITE from $MIRROR"
    debootstrap --variant=minbase "$SUITE" "$CHROOT" "$MIRROR" >"$WORK/debootstrap.log" 2>&1 \
        || { tail -30 "$WORK/debootstrap.log"; exit 1; }
    rm -rf "$CHROOT"/var/cache/apt/archives/*.deb
    if mkdir -p "$CACHE" 2>/dev/null; then
        tar -cf "$TARBALL.tmp" -C "$CHROOT" . && mv "$TARBALL.tmp" "$TARBALL" || rm -f "$TARBALL.tmp"
    fi
fi

mount -t proc proc "$CHROOT/proc"
mount --bind /dev "$CHROOT/dev"
cp /etc/resolv.conf "$CHROOT/etc/resolv.conf"
# Packages downloaded by earlier runs are offered again; apt checks them against the index.
ARCHIVES="$CACHE/apt-archives"
if [ -d "$ARCHIVES" ]; then
    cp "$ARCHIVES"/*.deb "$CHROOT/var/cache/apt/archives/" 2>/dev/null || true
fi
cp "$DEB" "$CHROOT/tmp/"
DEB_NAME="$(basename "$DEB")"

in_root() { chroot "$CHROOT" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

log "apt-get install ./$DEB_NAME in the fresh root"
in_root apt-get update -q >"$OUT/apt.log" 2>&1 || { cat "$OUT/apt.log"; exit 1; }
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "./tmp/$DEB_NAME" \
    >>"$OUT/apt.log" 2>&1 || { tail -40 "$OUT/apt.log"; exit 1; }
grep -E "^(Setting up|Unpacking) alarmhost-client" "$OUT/apt.log"
if mkdir -p "$ARCHIVES" 2>/dev/null; then
    cp "$CHROOT"/var/cache/apt/archives/*.deb "$ARCHIVES/" 2>/dev/null || true
fi

log "the installed client, run from / on the offscreen platform"
in_root alarmhost-client --version
in_root sh -c 'cd / && QT_QPA_PLATFORM=offscreen alarmhost-client --open 1001 --screenshot /tmp/shot.png' \
    >"$OUT/client.log" 2>&1 || { cat "$OUT/client.log"; exit 1; }
cp "$CHROOT/tmp/shot.png" "$OUT/screenshot.png"

# A PNG of the client's window with the page in it: the right size, and more than a blank frame.
python3 - "$OUT/screenshot.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
width, height, depth, colour = struct.unpack('>IIBB', data[16:26])
assert width >= 800 and height >= 500, 'picture too small: %dx%d' % (width, height)
pos, idat = 8, b''
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    if kind == b'IDAT':
        idat += data[pos + 8:pos + 8 + length]
    pos += 12 + length
raw = zlib.decompress(idat)
assert len(set(raw[::97])) > 16, 'the picture is nearly uniform'
print('screenshot %dx%d, %d bytes' % (width, height, len(data)))
PY
log "package test passed in $(( $(date +%s) - start )) s; picture: $OUT/screenshot.png"
