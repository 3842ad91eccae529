#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: a normal build (with the window program)
# and a sanitizer build with the fuzz targets (everything but the window program).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
( cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" )

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DLORVIK_SANITIZE=ON -DLORVIK_FUZZ=ON -DLORVIK_WITH_GUI=OFF -DLORVIK_WITH_BENCH=OFF
cmake --build build-asan -j "$jobs"
( cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs" )
