#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time (FUZZ_SECONDS, 60);
# an input that runs longer than FUZZ_TIMEOUT seconds (10) counts as a hang. Runs start from
# a fixed seed (FUZZ_SEED, 1) so that a CI run is repeatable; set FUZZ_SEED=0 to explore anew.
set -euo pipefail
cd "$(dirname "$0")/.."
ls fuzz/*_fuzz.cpp >/dev/null 2>&1 || { echo "no fuzz targets"; exit 0; }
secs=${FUZZ_SECONDS:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREVIN_FUZZ=ON >/dev/null
cmake --build build-fuzz
for src in fuzz/*_fuzz.cpp; do
  t=$(basename "$src" .cpp)
  corpus=build-fuzz/corpus-$t
  mkdir -p "$corpus"
  [ -d "fuzz/seeds/$t" ] && cp -n fuzz/seeds/"$t"/* "$corpus"/ 2>/dev/null || true
  # fuzz/<name>.seeds lists further seed files (globs) kept elsewhere, e.g. test pages.
  seeds="fuzz/${t%_fuzz}.seeds"
  if [ -f "$seeds" ]; then
    while read -r pattern; do
      case "$pattern" in ''|'#'*) continue ;; esac
      for f in $pattern; do
        [ -f "$f" ] && cp -n "$f" "$corpus/$(echo "$f" | tr '/' '_')"
      done
    done < "$seeds"
  fi
  echo "fuzzing $t for ${secs}s"
  ASAN_OPTIONS=detect_leaks=0 "build-fuzz/fuzz/$t" -seed="${FUZZ_SEED:-1}" -max_total_time="$secs" -timeout="${FUZZ_TIMEOUT:-10}" -max_len=65536 -print_final_stats=1 "$corpus" 2>&1 | tail -30
done
