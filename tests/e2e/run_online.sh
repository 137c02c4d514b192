#!/usr/bin/env bash
# Runs zelvane headless on one or more scripts in one fresh data folder, against a real
# zelvane-server started here on a free loopback port (or, with --embedded, against the
# backend the game starts inside itself). Every script must end with status 0.
#   run_online.sh [--embedded] ZELVANE ZELVANE_SERVER SCRIPT...
# A script's comment lines state what its log must show:
#   "# log: TEXT"       a line of the game's output contains TEXT
#   "# no log: TEXT"    no line does
#   "# count N: TEXT"   exactly N lines do
# Checks of a script look at that script's run alone. "@SERVER@" in a script stands for the
# test server's base address.
set -u

embedded=false
if [[ "${1:-}" == --embedded ]]; then
  embedded=true
  shift
fi
zelvane=$1
server_binary=$2
shift 2

work=$(mktemp -d)
server_pid=
cleanup() {
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
data="$work/data"
mkdir "$data"

fail() {
  echo "$1"
  for part in out err server; do
    [[ -f "$work/$part" ]] && { echo "--- $part"; cat "$work/$part"; }
  done
  exit 1
}

server_flag=()
if ! $embedded; then
  "$server_binary" --listen 127.0.0.1:0 --db "sqlite:$work/server.db" --seed 5 >"$work/server" 2>&1 &
  server_pid=$!
  for _ in $(seq 1 500); do
    grep -q 'serving at ' "$work/server" && break
    kill -0 "$server_pid" 2>/dev/null || fail "zelvane-server ended before serving"
    sleep 0.02
  done
  url=$(sed -n 's/.*serving at \([^ ]*\).*/\1/p' "$work/server" | head -1)
  [[ -n "$url" ]] || fail "zelvane-server did not say where it serves"
  server_flag=(--server "$url")
fi

url=${url:-}
for script in "$@"; do
  sed "s|@SERVER@|$url|g" "$script" >"$work/script.zs"
  "$zelvane" --headless --data-dir "$data" --seed 1 "${server_flag[@]}" --script "$work/script.zs" \
    >"$work/out" 2>"$work/err"
  status=$?
  [[ $status -eq 0 ]] || fail "$script: exit status $status"
  while IFS= read -r line; do
    case $line in
    "# log: "*)
      grep -qF -- "${line#\# log: }" "$work/out" || fail "$script: no line with \"${line#\# log: }\"" ;;
    "# no log: "*)
      grep -qF -- "${line#\# no log: }" "$work/out" && fail "$script: a line with \"${line#\# no log: }\"" ;;
    "# count "*)
      rest=${line#\# count }
      want=${rest%%:*}
      text=${rest#*: }
      got=$(grep -cF -- "$text" "$work/out")
      [[ $got -eq $want ]] || fail "$script: $got lines with \"$text\", expected $want" ;;
    esac
  done <"$script"
done
exit 0
