#!/usr/bin/env bash
# Installs what is missing, builds the test build (with address and undefined-behaviour
# sanitizers) and runs every test through CTest, headless: every test on Qt's offscreen platform,
# and a selection of window tests (the household journey, every view's first showing) once more on
# a real X server, an Xvfb this script starts on a free display and stops at the end.
# LUMARIN_JOBS=N limits the build and the test run to N parallel jobs (default: all processors).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
source scripts/build-env.sh
BUILD=build/test
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMARIN_SANITIZE=ON -DLUMARIN_TESTS=ON >/dev/null
# Every room of the sources includes only the rooms below it (docs/ARCHITECTURE.md).
./scripts/check-rooms.sh
# Every package the build uses must come from the package list, or a fresh machine fails where
# this one passes; checked again once the build has read its headers and linked its programs.
./scripts/check-deps.sh "$BUILD"
cmake --build "$BUILD" -j"$LUMARIN_JOBS"
./scripts/check-deps.sh "$BUILD"
# The X server of the xcb run: Xvfb picks a free display number itself (-displayfd) and is
# stopped however this script ends. No window manager: the tests place and activate their windows
# themselves, and what they check must not depend on one.
xvfb_pid=""
xvfb_dir=$(mktemp -d)
stop_xvfb() {
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$xvfb_dir"
}
trap stop_xvfb EXIT
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$xvfb_dir/display" 2>"$xvfb_dir/log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s "$xvfb_dir/display" ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$xvfb_dir/log" >&2; echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[[ -s "$xvfb_dir/display" ]] || { echo "Xvfb gave no display number" >&2; exit 1; }
export LUMARIN_XCB_DISPLAY=":$(head -1 "$xvfb_dir/display")"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir "$BUILD" --output-on-failure -j"$LUMARIN_JOBS" --timeout 300
