#!/usr/bin/env bash
# Installs what is missing, builds the release build of the program Pelora (and only what it
# needs) and starts it, passing on any arguments (the path of a data file).
# LUMARIN_JOBS=N limits the build to N parallel jobs (default: all processors).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
source scripts/build-env.sh
BUILD=build/release
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMARIN_TESTS=OFF >/dev/null
# The program's entry point is pelora/main.cpp; without it there is no program target.
if [[ ! -f pelora/main.cpp ]]; then
  echo "The program Pelora is not built yet: its entry point pelora/main.cpp does not exist." >&2
  echo "The libraries are built and tested by ./test.sh." >&2
  exit 1
fi
cmake --build "$BUILD" --target pelora -j"$LUMARIN_JOBS"
# A desktop program needs a display; say so rather than let Qt abort on a missing platform.
if [[ -z "${QT_QPA_PLATFORM:-}" && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Pelora is built ($BUILD/pelora/pelora) but there is no display to show it on:" >&2
  echo "neither DISPLAY nor WAYLAND_DISPLAY is set. Start ./run.sh from a desktop session" >&2
  echo "(or over ssh -X); QT_QPA_PLATFORM=offscreen starts it without a window." >&2
  exit 1
fi
exec "$BUILD/pelora/pelora" "$@"
