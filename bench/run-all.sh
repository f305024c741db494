#!/usr/bin/env bash
# Runs every benchmark of bench/ against a build and prints the table the README shows: each
# paired ratio script (against its floor program), the memory ratio of create and dump, the
# Google Benchmark programs and the timed scripts, with the machine and its load. Each part's
# own output is kept in OUT_DIR (default: a new folder under /tmp, named at the end).
# Usage: bench/run-all.sh [BUILD_DIR] [PAIRS] [OUT_DIR]   (PAIRS: at least 11, default 21)
# QUICK=1 leaves out the scripts that write hundreds of megabytes (hostile files and lists,
# the picture bombs, bench_load).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
pairs=${2:-21}
out=${3:-$(mktemp -d /tmp/cdv-bench.XXXXXX)}
mkdir -p "$out"
cli=$build/tools/cdvennix-cli/cdvennix-cli
export QT_QPA_PLATFORM=offscreen

loads=()
run() { # NAME COMMAND...: its output to OUT_DIR/NAME.txt
    local name=$1
    shift
    echo "running $name..." >&2
    loads+=("$(cut -d' ' -f1 /proc/loadavg)")
    "$@" >"$out/$name.txt" 2>&1 || echo "($name failed: see $out/$name.txt)" >&2
}
# The value of a Google Benchmark line (its real time with the unit).
gbench() { # FILE NAME-PATTERN
    awk -v pattern="$2" '$1 ~ pattern { printf "%s %s wall, %s %s CPU", $2, $3, $4, $5; exit }' "$1"
}
line() { grep -m1 "$2" "$out/$1.txt" || echo "(no result)"; }

run render bench/render_ratio.sh "$build" "$pairs"
run startup bench/startup_ratio.sh "$build" "$pairs"
run import bench/import_ratio.sh "$build" "$pairs"
run memory bench/memory_ratio.sh "$build" 5
run preview "$build/bench/bench_preview"
run tracks "$build/bench/bench_tracks"
run fit "$build/bench/bench_fit"
run report "$build/bench/bench_report"
run design_file "$build/bench/bench_design_file"
run file_list "$build/bench/bench_file_list"
run disc "$build/bench/bench_disc"
run cli_render bench/cli_render.sh "$cli" examples/ok-computer.vnx 21
if [ -z "${QUICK:-}" ]; then
    run load "$build/bench/bench_load"
    run picture_bombs bench/picture_bombs.sh "$cli"
    run hostile_lists bench/hostile_lists.sh "$cli"
    run hostile_files bench/hostile_files.sh "$cli"
fi

echo "Machine: $(nproc) cores, $(awk '/MemTotal/ { printf "%.0f GB", $2 / 1048576 }' /proc/meminfo), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "Load average (1 min) at the start of each part: ${loads[*]}"
echo "Outputs: $out"
echo
echo "| Benchmark | Result |"
echo "|---|---|"
echo "| render to PDF against its floor (CPU) | $(line render 'render / floor') |"
echo "| start-up to the X map event against a bare window | $(line startup 'start-up / bare') |"
echo "| idle memory after the map | $(line startup 'idle memory') |"
echo "| files opened until idle | $(line startup 'files opened') |"
echo "| import of 200 FLAC files against metaflac (CPU) | $(line import ' 200 files') |"
echo "| import of 2000 FLAC files against metaflac (CPU) | $(line import ' 2000 files') |"
echo "| create against dump of 1 000 000 lines (peak memory) | $(line memory 'create / dump') |"
for zoom in 100 400 1000 2000; do
    echo "| bench_preview, full repaint at $zoom % | $(gbench "$out/preview.txt" "/$zoom(/|$)") |"
done
echo "| bench_tracks, album of 100 FLAC files | $(gbench "$out/tracks.txt" Import) |"
for tracks in 99 28 3; do
    echo "| bench_fit, $tracks tracks | $(gbench "$out/fit.txt" "/$tracks(/|$)") |"
done
echo "| bench_file_list, 20 000 files | $(gbench "$out/file_list.txt" "paint:0") |"
echo "| bench_report, the case form's PDF from the design | $(gbench "$out/report.txt" '^FormPdfFromDesign$') |"
echo "| bench_report, the disc label's PDF from the design | $(gbench "$out/report.txt" '^DiscPdfFromDesign$') |"
echo "| bench_disc, a 99-track image read and a release mapped | $(gbench "$out/disc.txt" ReadImageAndMap) |"
echo "| cdvennix-cli render end to end | $(line cli_render median) |"
if [ -z "${QUICK:-}" ]; then
    echo "| bench_load, open | $(line load '^open') |"
    echo "| bench_load, save | $(line load '^save') |"
    echo "| bench_load, reopen | $(line load 'again') |"
    echo "| picture bombs, 1 KB run-length bitmap to PNG | $(line picture_bombs 'rle.bmp .* png') |"
fi
