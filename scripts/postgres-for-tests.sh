# Sourced by scripts/test.sh: two throwaway PostgreSQL servers for the history's tests, each in
# a temporary folder and listening only on a Unix socket there, stopped and removed when the
# calling shell exits. Exports
#   ORVO_TEST_POSTGRES              the URL of the first (the tests make databases of their own)
#   ORVO_TEST_POSTGRES_RESTARTABLE  the URL of the second, which the restart case stops and starts
#   ORVO_TEST_POSTGRES_CTL          the command that does so: CTL stop | CTL start
# The servers run as the user postgres when the tests run as root (PostgreSQL refuses root),
# otherwise as the current user; any local connection is trusted.

pg_bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
if [ -z "$pg_bin" ] || [ ! -x "$pg_bin/initdb" ]; then
  echo "postgres-for-tests: no PostgreSQL server installed (apt-get install postgresql)" >&2
  return 1
fi
pg_root="$(mktemp -d /tmp/orvo-pg.XXXXXX)"
if [ "$(id -u)" -eq 0 ]; then
  chown postgres: "$pg_root"
  pg_as=(runuser -u postgres --)
else
  pg_as=()
fi
chmod 700 "$pg_root"

orvo_stop_test_postgres() {
  for cluster in "$pg_root"/cluster-*; do
    [ -d "$cluster/data" ] && "${pg_as[@]}" "$pg_bin/pg_ctl" -D "$cluster/data" -m immediate -w stop >/dev/null 2>&1
  done
  rm -rf "$pg_root"
}
trap orvo_stop_test_postgres EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Makes and starts one server; prints its URL.
orvo_start_test_postgres() {  # name, port
  local cluster="$pg_root/cluster-$1" port="$2"
  "${pg_as[@]}" mkdir -p "$cluster"
  "${pg_as[@]}" "$pg_bin/initdb" -D "$cluster/data" -U orvo_admin --auth=trust --no-locale -E UTF8 \
    >"$pg_root/initdb-$1.log" 2>&1 || { cat "$pg_root/initdb-$1.log" >&2; return 1; }
  cat > "$pg_root/ctl-$1" <<CTL
#!/usr/bin/env bash
# stop | start the test server $1
case "\$1" in
  stop) exec ${pg_as[*]} "$pg_bin/pg_ctl" -s -D "$cluster/data" -m fast -w stop ;;
  start) exec ${pg_as[*]} "$pg_bin/pg_ctl" -s -D "$cluster/data" -w -l "$cluster/log" \
           -o "-k $cluster -p $port -c listen_addresses=''" start ;;
  *) echo "usage: \$0 stop|start" >&2; exit 64 ;;
esac
CTL
  chmod 755 "$pg_root/ctl-$1"
  chmod 711 "$pg_root"
  "$pg_root/ctl-$1" start >/dev/null || { cat "$cluster/log" >&2; return 1; }
  echo "postgresql://orvo_admin@${cluster//\//%2F}:$port/postgres"
}

ORVO_TEST_POSTGRES="$(orvo_start_test_postgres shared 5432)"
ORVO_TEST_POSTGRES_RESTARTABLE="$(orvo_start_test_postgres restartable 5433)"
ORVO_TEST_POSTGRES_CTL="$pg_root/ctl-restartable"
export ORVO_TEST_POSTGRES ORVO_TEST_POSTGRES_RESTARTABLE ORVO_TEST_POSTGRES_CTL
