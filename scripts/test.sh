#!/usr/bin/env bash
# Builds both configurations and runs every unit test and every scenario in each.
# Says how long each stage took, in wall and CPU seconds, so that a slower
# build or test run shows in every log. Exit status 1 if any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
status=0
report=()

# stage <name> <command...>: runs the command and notes its times; returns its status.
stage() {
  local name=$1 times rc=0
  shift
  exec 3>&1 4>&2
  times=$( { TIMEFORMAT='%R %U %S'; time "$@" >&3 2>&4; } 2>&1 ) || rc=$?
  exec 3>&- 4>&-
  local wall user sys
  read -r wall user sys <<<"${times##*$'\n'}"
  local line
  line=$(awk -v n="$name" -v w="$wall" -v u="$user" -v s="$sys" \
    'BEGIN { printf "%-16s %7.1f s wall %8.1f s CPU", n, w, u + s }')
  report+=("$line")
  echo "=== $line"
  return $rc
}

for preset in default asan; do
  echo "=== $preset configure"
  stage "$preset configure" sh -c 'cmake --preset "$1" >/dev/null' configure "$preset"
  echo "=== $preset build"
  stage "$preset build" cmake --build --preset "$preset" -j "$jobs"
  echo "=== $preset tests"
  stage "$preset tests" ctest --preset "$preset" -j "$jobs" || status=1
  report+=("$(printf '%-16s %s' "$preset disk" "$(du -sh "build/$preset" | cut -f1)")")
done

echo "=== times"
printf '%s\n' "${report[@]}"
exit $status
