#!/usr/bin/env bash
# Builds the project into build/ and starts the client with the alarm-host page on the
# built-in scenario. Arguments go to the client, e.g. ./demo.sh --open 1001
# ./demo.sh --site instead starts a local mosquitto broker and alarmhost-site serving the built-in
# scenario on it, and the client on that network site; both stop when the client is closed.
# On a fresh Debian machine it first installs the packages it needs (only those missing).
set -euo pipefail
cd "$(dirname "$0")"

. .ci/install-packages.sh
ah_install_missing

JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
BUILD_DIR="${AH_BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
SITE=0
if [ "${1:-}" = "--site" ]; then
    SITE=1
    shift
fi
if [ "$SITE" -eq 1 ]; then
    cmake --build "$BUILD_DIR" -j"$JOBS" --target alarmhost-client alarmhost-site
else
    cmake --build "$BUILD_DIR" -j"$JOBS" --target alarmhost-client
fi

# The English catalogue gives the page's tab and menu keys readable names, as a host's own
# catalogue would; an explicit --translations on the command line wins.
QM="$BUILD_DIR/bin/translations/AlarmHostUI_en.qm"
case " $* " in
    *" --translations "*) ;;
    *) if [ -f "$QM" ]; then set -- --translations "$QM" "$@"; fi ;;
esac

if [ "$SITE" -eq 0 ]; then
    exec "$BUILD_DIR/bin/alarmhost-client" "$@"
fi

# The network path: a throwaway broker on loopback in a folder of its own, the site program on
# it, and the client. Anonymous and on loopback only: nothing leaves this machine.
SITE_DIR="$(mktemp -d "${TMPDIR:-/tmp}/alarmhost-site.XXXXXX")"
PORT="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')"
BROKER_PID=""
SITE_PID=""
cleanup() {
    [ -n "$SITE_PID" ] && kill "$SITE_PID" 2>/dev/null && wait "$SITE_PID" 2>/dev/null
    [ -n "$BROKER_PID" ] && kill "$BROKER_PID" 2>/dev/null && wait "$BROKER_PID" 2>/dev/null
    rm -rf "$SITE_DIR"
}
trap cleanup EXIT
{
    printf 'listener %s 127.0.0.1\nallow_anonymous true\npersistence false\nset_tcp_nodelay true\n' "$PORT"
    # Run as root, the broker would become another user that cannot read this folder.
    [ "$(id -u)" -eq 0 ] && printf 'user root\n'
} > "$SITE_DIR/mosquitto.conf"
mosquitto -c "$SITE_DIR/mosquitto.conf" > "$SITE_DIR/mosquitto.log" 2>&1 &
BROKER_PID=$!
for _ in $(seq 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$PORT") 2>/dev/null && break
    sleep 0.1
done
URL="mqtt://127.0.0.1:$PORT/demo"
"$BUILD_DIR/bin/alarmhost-site" --site "$URL" --call-log "$SITE_DIR/calls.log" &
SITE_PID=$!
echo "demo site: $URL (broker and site log in $SITE_DIR)"
"$BUILD_DIR/bin/alarmhost-client" --site "$URL" "$@"
