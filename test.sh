#!/usr/bin/env bash
# Installs what building the program, its tests and benchmarks needs (deps/packages.d:
# program, tests, bench), builds everything and runs all tests.
# BREVIN_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
deps/install.sh program tests bench
dir=build
san=OFF
bench=ON
# Sanitized timings mean nothing: the sanitized tree leaves the benchmarks out.
if [ "${BREVIN_SANITIZE:-0}" = 1 ]; then dir=build-san; san=ON; bench=OFF; fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBREVIN_SANITIZE=$san -DBREVIN_BENCH=$bench
cmake --build "$dir"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
