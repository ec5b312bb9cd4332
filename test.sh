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
# The test environment and the X server of the xcb run (scripts/test-run.sh), stopped however
# this script ends.
source scripts/test-run.sh
trap stop_xvfb EXIT
start_xvfb
# Every group takes well under a minute alone; the limit only catches a test that hangs, and leaves
# room for a machine whose other work slows every test several times over.
ctest --test-dir "$BUILD" --output-on-failure -j"$LUMARIN_JOBS" --timeout 900
