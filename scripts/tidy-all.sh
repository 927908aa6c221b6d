#!/usr/bin/env bash
# clang-tidy's checks over every source: the tests and the programs from the fuzzing build's list of sources,
# the benchmarks, which only the optimised build has, from that one. Run after ./check, which makes both
# builds; building the fuzz targets again brings the list up to date. A source that passed before, unchanged,
# is not checked again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
ninja -C build/fuzz fuzzers
scripts/tidy.py build/fuzz "^$root/(src|tests)/"
scripts/tidy.py build "^$root/benchmarks/" --extra-arg=-Wno-unknown-warning-option
