#!/usr/bin/env bash
# A throwaway PostgreSQL server for the journal's tests, listening on a Unix socket in its own
# folder only (no TCP). As root, the server runs as the unprivileged user "postgres" (or
# "nobody"), since PostgreSQL refuses to run as root.
#   pg_server.sh start         prints the folder; the database "journal" belongs to user "ah"
#   pg_server.sh stop FOLDER   stops the server and removes the folder
# Exit status 3: the PostgreSQL server binaries are not installed.
set -euo pipefail

bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ] || [ ! -x "$bin/pg_ctl" ]; then
    echo "PostgreSQL server binaries not found (Debian package postgresql)" >&2
    exit 3
fi

owner=""
if [ "$(id -u)" -eq 0 ]; then
    if id -u postgres >/dev/null 2>&1; then owner=postgres; else owner=nobody; fi
fi
as_owner() {
    if [ -n "$owner" ]; then runuser -u "$owner" -- "$@"; else "$@"; fi
}

case "${1:-}" in
start)
    dir="$(mktemp -d /tmp/ah-journal-pg.XXXXXX)"
    if [ -n "$owner" ]; then chown "$owner" "$dir"; fi
    if ! as_owner "$bin/initdb" -D "$dir/data" -U ah -A trust -E UTF8 --no-sync >"$dir/initdb.log" 2>&1 \
        || ! as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
            -o "-c listen_addresses='' -k $dir -c fsync=off -c max_connections=40" start >/dev/null \
        || ! as_owner "$bin/createdb" -h "$dir" -U ah journal; then
        cat "$dir"/*.log >&2 || true
        as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
        rm -rf "$dir"
        exit 1
    fi
    echo "$dir"
    ;;
stop)
    dir="${2:?folder}"
    case "$dir" in /tmp/ah-journal-pg.*) ;; *) echo "not a folder of this script: $dir" >&2; exit 1 ;; esac
    as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
*)
    echo "usage: $0 start | stop FOLDER" >&2
    exit 1
    ;;
esac
