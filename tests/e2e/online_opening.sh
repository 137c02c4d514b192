#!/usr/bin/env bash
# An online opening against a real zelvane-server started here with a fixed seed, the
# server's own answers the oracle: a guest opens "001" again from the reveal's control (twice
# within the cooldown), the keys the reveal reads are the opening's answer, and the server's
# money is the money before, less the price, plus the earnings.
#   online_opening.sh ZELVANE ZELVANE_SERVER
set -u
zelvane=$1
server_binary=$2
work=$(mktemp -d)
server_pid=
cleanup() {
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "$1"
  for part in out server; do [[ -f "$work/$part" ]] && { echo "--- $part"; cat "$work/$part"; }; done
  exit 1
}

"$server_binary" --listen 127.0.0.1:0 --db "sqlite:$work/server.db" --seed 5 >"$work/server" 2>&1 &
server_pid=$!
for _ in $(seq 1 500); do
  grep -q 'serving at ' "$work/server" && break
  sleep 0.02
done
url=$(sed -n 's/.*serving at \([^ ]*\).*/\1/p' "$work/server" | head -1)
[[ -n "$url" ]] || fail "zelvane-server did not say where it serves"
token=$(curl -sf -X POST "$url/center2gen?call=signup" \
  -d '{"username":"Guest123456789","password":"Guest123456789","fromguest":""}') ||
  fail "no guest account"
state() { curl -sf "$url/center2gen?call=getdata&params=$token"; }
money_before=$(state | cut -d'|' -f1)

cat >"$work/open.zs" <<SCRIPT
cred set TOKEN $token
pref set COLL text 001
pref set cardspacket text 1|2|3|4|5|6|7|8|9|10|
pref set REMAINS int 0
load oldbooster
press TapToReveal
press reopen
press reopen
settle 10
screen
pref get EARNS
pref get cardspacket
pref get level
pref get XP
pref get AFTERXP
pref get REMAINS
log
SCRIPT
mkdir "$work/data"
"$zelvane" --headless --data-dir "$work/data" --seed 1 --server "$url" --script "$work/open.zs" \
  >"$work/out" 2>&1 || fail "the script failed"

answers=$(grep -c 'response from the server (may be delaited) : ' "$work/out")
[[ $answers -eq 1 ]] || fail "$answers openings answered, expected 1"
body=$(sed -n 's/.*response from the server (may be delaited) : //p' "$work/out")
IFS=/ read -r earns packet levels <<<"$body"
IFS=: read -r level xp afterxp _ <<<"$levels"
printed=$(grep -v $'^\(debug\|warning\|error\)\t' "$work/out")
expected=$(printf '%s\n' oldbooster "$earns" "$packet" "$level" "$xp" "$afterxp" 10)
[[ "$printed" == "$expected" ]] || fail "the stored keys differ from the answer: $printed"
price=8
money_after=$(state | cut -d'|' -f1)
[[ $money_after -eq $((money_before - price + earns)) ]] ||
  fail "server money $money_after, expected $money_before - $price + $earns"
grep -q "$token" "$work/out" && fail "the token reached the log"
exit 0
