#!/usr/bin/env bash
# Runs a command and passes when it exits with EXPECTED and its output contains TEXT.
#   check_status.sh EXPECTED TEXT COMMAND...
set -u
expected=$1
text=$2
shift 2
output=$("$@" 2>&1)
status=$?
if [[ $status -ne $expected ]]; then
  echo "exit status $status, expected $expected"
  echo "$output"
  exit 1
fi
if [[ "$output" != *"$text"* ]]; then
  echo "the output does not say: $text"
  echo "$output"
  exit 1
fi
