#!/usr/bin/env bash
# Sets up, builds, lays out the program folder build/app and runs the collector there.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

cd build/app
exec ./lorvikmetaspider_excel </dev/null
