#!/usr/bin/env bash
# Runs zelvane headless on one or more scripts in one fresh data folder. Every script but the
# last must end with status 0, the last with EXPECTED. Status 2 must come with an "error:" line
# on standard error, status 1 with the expected and actual values.
#   run_scripts.sh [--garbage-stores] ZELVANE EXPECTED SCRIPT...
# Scripts play offline (`--server none`), so that no run depends on a backend's answers.
# --garbage-stores fills both store files with garbage first; the game must start anyway, say
# so in its log (the last script prints it with `log`) and keep the garbage aside.
set -u

garbage=false
if [[ "${1:-}" == --garbage-stores ]]; then
  garbage=true
  shift
fi
zelvane=$1
expected=$2
shift 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir "$data"
if $garbage; then
  printf 'not a store {' >"$data/preferences.json"
  printf '\001\002 garbage' >"$data/credentials.json"
fi

fail() {
  echo "$1"
  echo "--- standard output"
  cat "$work/out"
  echo "--- standard error"
  cat "$work/err"
  exit 1
}

index=0
for script in "$@"; do
  index=$((index + 1))
  want=0
  if [[ $index -eq $# ]]; then
    want=$expected
  fi
  "$zelvane" --headless --data-dir "$data" --seed 1 --server none --script "$script" \
    >"$work/out" 2>"$work/err"
  status=$?
  [[ $status -eq $want ]] || fail "$script: exit status $status, expected $want"
  case $want in
  2) grep -q '^error: ' "$work/err" || fail "$script: no error: line on standard error" ;;
  1) grep -q 'expected: ' "$work/err" && grep -q 'actual: ' "$work/err" ||
    fail "$script: the failed expectation does not show both values" ;;
  esac
done

if $garbage; then
  for store in preferences credentials; do
    ls "$data/$store.json.unreadable-"* >/dev/null 2>&1 || fail "the garbage $store file was not kept aside"
  done
  grep -q 'preference store .* could not be read' "$work/out" || fail "the log does not report the preference store"
  grep -q 'credential store .* could not be read' "$work/out" || fail "the log does not report the credential store"
  grep -q 'garbage' "$work/out" && fail "the log quotes the credential file"
fi
exit 0
