#!/usr/bin/env bash
# Installs what building and running the program needs (deps/packages.d/program.txt; no
# test tools, no services), builds it and starts it.
set -euo pipefail
cd "$(dirname "$0")"
deps/install.sh program
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREVIN_TESTS=OFF -DBREVIN_BENCH=OFF
cmake --build build --target brevin
exec build/app/brevin "$@"
