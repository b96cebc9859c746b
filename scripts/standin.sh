# Sourced by ./run and the end-to-end tests: starts and stops the stand-in web API.
#   standin_start BINARY DIR [FLAG...]
#                              certificates, database, log and port file in DIR;
#                              sets STANDIN_PID, STANDIN_PORT and STANDIN_URL. FLAGs go to the
#                              stand-in; STANDIN_LISTEN (default 127.0.0.1:0) and
#                              STANDIN_CERTS (default DIR/certs) pick its address and certificate
#   standin_stop               ends it (and only it)

standin_start() {
  local bin=$1 dir=$2
  shift 2
  local certs=${STANDIN_CERTS:-$dir/certs}
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  if [ ! -x "$bin" ]; then
    echo "standin: $bin is not built" >&2
    return 1
  fi
  "$here/certs.sh" "$certs" || return 1
  rm -f "$dir/port"
  STANDIN_PORT=
  "$bin" --listen "${STANDIN_LISTEN:-127.0.0.1:0}" --cert "$certs/server.pem" --key "$certs/server.key" \
    --db "$dir/standin.db" --log "$dir/standin.log" --port-file "$dir/port" "$@" \
    >"$dir/standin.out" 2>&1 &
  STANDIN_PID=$!
  # The port file appears once the server listens; give it 20 s.
  local i
  for i in $(seq 1 200); do
    if [ -s "$dir/port" ]; then
      STANDIN_PORT=$(tr -dc '0-9' <"$dir/port")
      [ -n "$STANDIN_PORT" ] && break
    fi
    if ! kill -0 "$STANDIN_PID" 2>/dev/null; then
      echo "standin: exited at start:" >&2
      cat "$dir/standin.out" >&2
      return 1
    fi
    sleep 0.1
  done
  if [ -z "${STANDIN_PORT:-}" ]; then
    echo "standin: no port after 20 s" >&2
    standin_stop
    return 1
  fi
  STANDIN_URL="https://127.0.0.1:$STANDIN_PORT"
  STANDIN_CA="$certs/ca.pem"
}

standin_stop() {
  if [ -n "${STANDIN_PID:-}" ] && kill -0 "$STANDIN_PID" 2>/dev/null; then
    kill "$STANDIN_PID" 2>/dev/null || true
    local i
    for i in $(seq 1 30); do
      kill -0 "$STANDIN_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$STANDIN_PID" 2>/dev/null || true
    wait "$STANDIN_PID" 2>/dev/null || true
  fi
  STANDIN_PID=
}
