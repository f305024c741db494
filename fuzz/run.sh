#!/usr/bin/env bash
# Usage: fuzz/run.sh [SECONDS [TARGET...]]
# Runs the fuzz targets (default: all) for SECONDS seconds each (default 60), one after the
# other on one core, starting from the seed corpus (the test fixtures and examples) and a
# working corpus kept in fuzz/corpus-work.
# The targets are those fuzz/build.sh builds in build-fuzz/fuzz. Crashes are written to
# fuzz/out/crash-*; keep each as a regression test case.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p fuzz/out
seconds="${1:-60}"
targets=("${@:2}")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < <(sed -n 's/^cdv_fuzz_target(\([a-z0-9_]*\) .*/\1/p' fuzz/CMakeLists.txt)
for target in "${targets[@]}"; do
    work="fuzz/corpus-work/$target"
    mkdir -p "$work"
    seeds=()
    for folder in fuzz/seeds/$target tests/data/fuzz/$target; do
        [ -d "$folder" ] && seeds+=("$folder")
    done
    case "$target" in
    fuzz_profile_file | fuzz_design_file) seeds+=(tests/data examples) ;;
    fuzz_bitmap | fuzz_bitmap_named_bmp) seeds+=(tests/data packaging/icons) ;;
    esac
    echo "== $target for ${seconds}s"
    "build-fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=65536 \
        -artifact_prefix=fuzz/out/ -print_final_stats=1 "$work" "${seeds[@]}" 2>&1 \
        | grep -E '^(#|stat::|==|SUMMARY|artifact)' | tail -n 12
done
