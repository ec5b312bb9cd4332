#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts the program Pelora,
# passing on any arguments (the path of a data file).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
BUILD=build/release
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMARIN_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
if [[ ! -x "$BUILD/pelora/pelora" ]]; then
  echo "The program Pelora is not built yet: the libraries are built in $BUILD, the program itself is still to come."
  exit 0
fi
exec "$BUILD/pelora/pelora" "$@"
