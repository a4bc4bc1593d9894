# Sourced by the CI scripts that work in a fresh minimal Debian root (debootstrap
# --variant=minbase, in a chroot). The pristine root is kept as a tarball in AH_PKG_CACHE and the
# packages apt downloads there beside it, so that later runs need neither debootstrap nor the
# network for what they fetched before.
#
# Environment: AH_PKG_CACHE (default /var/cache/alarmhost-ci), AH_PKG_SUITE (default bookworm).

AH_ROOT_CACHE="${AH_PKG_CACHE:-/var/cache/alarmhost-ci}"
AH_ROOT_SUITE="${AH_PKG_SUITE:-bookworm}"

# The Debian mirror this machine's apt already uses, for the suite (not the security archive).
ah_root_mirror() {
    python3 - "$AH_ROOT_SUITE" <<'PY'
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

# ah_root_make DIR LOG: a pristine root in DIR (from the cached tarball, else debootstrap),
# mounted (proc, dev) and with this machine's resolver and the cached packages.
ah_root_make() {
    local dir="$1" log="$2"
    local tarball="$AH_ROOT_CACHE/debian-$AH_ROOT_SUITE-minbase.tar"
    mkdir -p "$dir"
    if [ -f "$tarball" ]; then
        echo "pristine $AH_ROOT_SUITE root from $tarball"
        tar -xf "$tarball" -C "$dir"
    else
        local mirror
        mirror="$(ah_root_mirror)"
        echo "debootstrap --variant=minbase $AH_ROOT_SUITE from $mirror"
        debootstrap --variant=minbase "$AH_ROOT_SUITE" "$dir" "$mirror" >"$log" 2>&1 \
            || { tail -30 "$log"; return 1; }
        rm -rf "$dir"/var/cache/apt/archives/*.deb
        if mkdir -p "$AH_ROOT_CACHE" 2>/dev/null; then
            tar -cf "$tarball.tmp" -C "$dir" . && mv "$tarball.tmp" "$tarball" || rm -f "$tarball.tmp"
        fi
    fi
    mount -t proc proc "$dir/proc"
    mount --bind /dev "$dir/dev"
    cp /etc/resolv.conf "$dir/etc/resolv.conf"
    # Packages downloaded by earlier runs are offered again; apt checks them against the index.
    if [ -d "$AH_ROOT_CACHE/apt-archives" ]; then
        cp "$AH_ROOT_CACHE"/apt-archives/*.deb "$dir/var/cache/apt/archives/" 2>/dev/null || true
    fi
}

# ah_root_keep_downloads DIR: what apt fetched in the root, for the next run.
ah_root_keep_downloads() {
    if mkdir -p "$AH_ROOT_CACHE/apt-archives" 2>/dev/null; then
        cp "$1"/var/cache/apt/archives/*.deb "$AH_ROOT_CACHE/apt-archives/" 2>/dev/null || true
    fi
}

# ah_root_remove DIR: unmounts and deletes the root.
ah_root_remove() {
    local dir="$1" m
    for m in proc dev/pts dev; do
        mountpoint -q "$dir/$m" 2>/dev/null && umount -l "$dir/$m" || true
    done
    rm -rf --one-file-system "$dir"
}

# ah_in_root DIR COMMAND...: runs COMMAND in the root as root, with a clean environment.
ah_in_root() {
    local dir="$1"
    shift
    chroot "$dir" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"
}
