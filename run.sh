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
# A desktop program needs a display. Qt aborts when it cannot open one, so look for it first and
# say what is missing. QT_QPA_PLATFORM set by the user is taken as it is.
display_problem() {
  [[ -n "${QT_QPA_PLATFORM:-}" ]] && return 1
  if [[ -n "${WAYLAND_DISPLAY:-}" ]]; then
    local socket=$WAYLAND_DISPLAY
    [[ $socket == /* ]] || socket="${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/$socket"
    [[ -S "$socket" ]] && return 1
  fi
  if [[ -n "${DISPLAY:-}" ]]; then
    local host=${DISPLAY%%:*} number=${DISPLAY#*:}
    number=${number%%.*}
    if [[ -z "$host" || "$host" == unix ]]; then
      [[ -S "/tmp/.X11-unix/X$number" ]] && return 1
    elif timeout 3 bash -c "exec 3<>/dev/tcp/$host/$((6000 + number))" 2>/dev/null; then
      return 1
    fi
    echo "the display $DISPLAY cannot be reached"
    return 0
  fi
  if [[ -n "${WAYLAND_DISPLAY:-}" ]]; then
    echo "the Wayland display $WAYLAND_DISPLAY cannot be reached"
  else
    echo "neither DISPLAY nor WAYLAND_DISPLAY is set"
  fi
  return 0
}
if problem=$(display_problem); then
  echo "Pelora is built ($BUILD/pelora/pelora) but there is no display to show it on: $problem." >&2
  echo "Start ./run.sh from a desktop session (or over ssh -X);" >&2
  echo "QT_QPA_PLATFORM=offscreen ./run.sh starts it without a window." >&2
  exit 1
fi
exec "$BUILD/pelora/pelora" "$@"
