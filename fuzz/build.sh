#!/usr/bin/env bash
# Builds the libFuzzer targets into build-fuzz/fuzz: the project configured with -DCDV_FUZZ=ON
# and clang, so that they run on the same libraries as the program, under AddressSanitizer
# and UndefinedBehaviorSanitizer. Needs clang and libclang-rt-14-dev (scripts/deps.sh installs
# them when given as extra packages).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh clang libclang-rt-14-dev
# Every target that fuzz/CMakeLists.txt names.
mapfile -t targets < <(sed -n 's/^cdv_fuzz_target(\([a-z0-9_]*\) .*/\1/p' fuzz/CMakeLists.txt)
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCDV_FUZZ=ON -DCDV_BUILD_TESTS=OFF -DCDV_BUILD_BENCH=OFF
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"
echo "Built: ${targets[*]} in build-fuzz/fuzz"
