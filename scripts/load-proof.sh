#!/usr/bin/env bash
# Proves the test run steady on a loaded machine, with the test build of ./test.sh (built here
# when it is not up to date):
#   1. the whole suite, xcb groups included, three times with twice as many parallel jobs as the
#      machine has processors;
#   2. every window test group (the program's groups, label test_pelora, and every group on the
#      real X server, label xcb) ten times in a row, stopping at the first failure;
#   3. the account manager's pop-up test starved: pinned to one processor with four busy loops
#      on the same one, its group three times as the suite runs it, and its rename case twenty
#      times in one process on the offscreen platform and twenty on the X server.
# Any failure fails the script; everything it started (X server, busy loops) is stopped however
# it ends. The rounds can be made smaller for a quick look, never by default:
#   LOAD_PROOF_ROUNDS (3), LOAD_PROOF_REPEAT (10), LOAD_PROOF_STARVED (20),
#   LOAD_PROOF_STEPS ("1 2 3": which of the steps above to run); LOAD_PROOF_BUILD names another
#   build folder of the same configuration (default build/test).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-env.sh
BUILD=${LOAD_PROOF_BUILD:-build/test}
ROUNDS=${LOAD_PROOF_ROUNDS:-3}
REPEAT=${LOAD_PROOF_REPEAT:-10}
STARVED=${LOAD_PROOF_STARVED:-20}
STEPS=${LOAD_PROOF_STEPS:-"1 2 3"}
WIDE=$((2 * $(nproc)))

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMARIN_SANITIZE=ON -DLUMARIN_TESTS=ON >/dev/null
cmake --build "$BUILD" -j"$LUMARIN_JOBS"

source scripts/test-run.sh
busy=()
stop_all() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null || true; done
  busy=()
  stop_xvfb
}
trap stop_all EXIT
start_xvfb

log=$(mktemp -d "${TMPDIR:-/tmp}/load-proof-XXXXXX")
failed=0
step() { # name, command...: runs and reports one step, its wall and processor time
  local name=$1
  shift
  local start=$SECONDS rc=0 TIMEFORMAT='%U %S'
  echo "== $name: $*"
  { time "$@" >"$log/out" 2>&1 || rc=$?; } 2>"$log/time"
  local cpu
  cpu=$(awk '{ printf "%.0f", $1 + $2 }' "$log/time" 2>/dev/null || echo "?")
  grep -E 'tests passed|tests failed|^\s*[0-9]+ - |PASSED|FAILED' "$log/out" | tail -15 || true
  echo "-- $name: exit $rc, $((SECONDS - start)) s wall, $cpu s processor (load $(cut -d' ' -f1-3 /proc/loadavg))"
  [[ $rc -eq 0 ]] || { failed=1; cp "$log/out" "$log/failed-${name//[^A-Za-z0-9]/_}.log"; }
}

ctest_run=(ctest --test-dir "$BUILD" --output-on-failure --timeout 900)
if [[ " $STEPS " == *" 1 "* ]]; then
  for round in $(seq "$ROUNDS"); do
    step "whole suite, round $round of $ROUNDS, -j$WIDE" "${ctest_run[@]}" -j"$WIDE"
  done
fi
if [[ " $STEPS " == *" 2 "* ]]; then
  # One round of a group is several of its cases in one process; the groups take turns on the
  # X server (RESOURCE_LOCK), so the jobs are the build's, not doubled.
  step "window groups x$REPEAT" "${ctest_run[@]}" -L '^(test_pelora|xcb)$' --repeat until-fail:"$REPEAT" \
    -j"$LUMARIN_JOBS"
fi
if [[ " $STEPS " == *" 3 "* ]]; then
  # The busy loops and the test share the last processor; each loop is stopped on exit.
  core=$(($(nproc) - 1))
  for _ in 1 2 3 4; do
    taskset -c "$core" bash -c 'while :; do :; done' &
    busy+=($!)
  done
  # The group as the suite runs it (a process each time: a few minutes each when starved), then
  # its rename case repeated in one process, on the offscreen platform and on the X server.
  step "ManagerPopupsTest starved x3" taskset -c "$core" "${ctest_run[@]}" --timeout 900 -R '^ManagerPopupsTest$' \
    --repeat until-fail:3
  pelora=$(find "$BUILD" -name test_pelora -type f -perm -u+x | head -1)
  rename='ManagerPopupsTest.AccountManagerRightClickOnAnAccount*'
  step "the pop-up's rename starved x$STARVED" taskset -c "$core" "$pelora" --gtest_filter="$rename" \
    --gtest_repeat="$STARVED"
  step "the pop-up's rename starved on X x$STARVED" env QT_QPA_PLATFORM=xcb DISPLAY="$LUMARIN_XCB_DISPLAY" \
    taskset -c "$core" "$pelora" --gtest_filter="$rename" --gtest_repeat="$STARVED"
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
fi

if [[ $failed -ne 0 ]]; then
  echo "load proof FAILED; logs of the failed steps in $log" >&2
  exit 1
fi
rm -rf "$log"
echo "load proof passed"
