#!/usr/bin/env bash
# Runs every pair of the README's Measurements table (the program's bench or command and its
# peer, in one run) and prints the table with the ratios, as Markdown on stdout (progress on
# stderr). By hand, not in CI: it takes some minutes and wants a quiet machine.
#
#   bench/compare.sh [--build=DIR] [--pages=DIR] [--reps=N] [--only=keyword|update|startup|others] [--full]
#
# --build: a Release build tree (default build-release, configured and built here when
# missing or stale); --pages: the folder of HTML pages the keyword and Update benches read
# (default /usr/share/doc); --full adds 10,000 pages on disk and the link tree. For the
# 2-core figure run it under `taskset -c 0,1`.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-release
args=()
for a in "$@"; do
  case "$a" in
    --build=*) build="${a#--build=}" ;;
    *) args+=("$a") ;;
  esac
done
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >&2
fi
cmake --build "$build" -j "$(nproc)" >&2
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
exec /usr/bin/python3 bench/compare.py "$build" "${args[@]}"
