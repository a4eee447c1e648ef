#!/usr/bin/env bash
# Installs what the program needs, builds it and starts it.
set -euo pipefail
cd "$(dirname "$0")"
deps/install.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREVIN_TESTS=OFF -DBREVIN_BENCH=OFF
cmake --build build --target brevin
exec build/app/brevin "$@"
