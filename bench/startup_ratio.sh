#!/usr/bin/env bash
# How far the program's start-up is above the floor, a bare Qt main window (bench/bare_window:
# a menu bar, four tabs and a status bar) started the same way: each run is timed by
# startup_map from the program's start to the X map event of its window, under a private
# Xvfb. The two run in turn, PAIRS times (at least 11), the first of a pair alternating, and
# the script prints the medians of the pairs' CPU and wall time ratios with their spread
# (lowest and highest), each one's median times and its resident memory once idle after the
# map, and, when strace is there, the files each opened until then.
# Usage: bench/startup_ratio.sh [BUILD_DIR] [PAIRS] [PROGRAM]   (PROGRAM: another build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
pairs=${2:-21}
program=${3:-$build/src/cdvennix}
probe=$build/bench/startup_map
bare=$build/bench/bare_window
if ((pairs < 11)); then
    echo "startup_ratio.sh: at least 11 pairs" >&2
    exit 2
fi
for binary in "$program" "$probe" "$bare"; do
    [ -x "$binary" ] || { echo "startup_ratio.sh: $binary is missing" >&2; exit 2; }
done
out=$(mktemp -d)
source scripts/private-display.sh
xvfb=
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$out"' EXIT
start_private_display
# A settings folder of the run's own, the same for every run, so that no run reads another's.
export XDG_CONFIG_HOME=$out/config XDG_RUNTIME_DIR=$out/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# One run: "wall_ms cpu_ms rss_map_kb rss_idle_kb". On a machine under heavy load the X server
# may refuse a connection now and then, or a run may miss the 20 s the probe waits: such a run
# measures nothing and is made again, up to five times.
measure() {
    local attempt
    for attempt in 1 2 3 4 5; do
        "$probe" "$1" 2>>"$out/errors" && return 0
    done
    echo "startup_ratio.sh: $1 did not map a window in five attempts:" >&2
    cat "$out/errors" >&2
    return 1
}

# Fills the file and font caches.
measure "$program" >/dev/null
measure "$bare" >/dev/null
for ((i = 0; i < pairs; i++)); do
    if ((i % 2 == 0)); then
        ours=$(measure "$program")
        least=$(measure "$bare")
    else
        least=$(measure "$bare")
        ours=$(measure "$program")
    fi
    echo "$ours $least" >>"$out/pairs"
done

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v pairs="$pairs" '
    function sort(a, n,    i, j, t) {
        for (i = 2; i <= n; i++)
            for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    }
    function median(a, n) {
        sort(a, n)
        return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    {
        wall[NR] = $1; cpu[NR] = $2; idle[NR] = $4
        bwall[NR] = $5; bcpu[NR] = $6; bidle[NR] = $8
        rwall[NR] = $5 > 0 ? $1 / $5 : 0
        rcpu[NR] = $6 > 0 ? $2 / $6 : 0
        ridle[NR] = $8 > 0 ? $4 / $8 : 0
    }
    END {
        mc = median(rcpu, NR); mw = median(rwall, NR); mm = median(ridle, NR)
        printf "start-up / bare window, %d pairs: CPU median %.2fx (from %.2fx to %.2fx), wall median %.2fx (from %.2fx to %.2fx)\n",
            pairs, mc, rcpu[1], rcpu[NR], mw, rwall[1], rwall[NR]
        printf "idle memory / bare window: median %.2fx (from %.2fx to %.2fx)\n", mm, ridle[1], ridle[NR]
        printf "median per run: program %.0f ms CPU, %.0f ms wall, %.1f MB idle; bare window %.0f ms CPU, %.0f ms wall, %.1f MB idle\n",
            median(cpu, NR), median(wall, NR), median(idle, NR) / 1024,
            median(bcpu, NR), median(bwall, NR), median(bidle, NR) / 1024
    }' "$out/pairs"

# Files opened from the start until the window is idle after its map (one run each).
if command -v strace >/dev/null; then
    opened() {
        strace -f -qq -e trace=open,openat,openat2 -o "$out/trace" "$probe" "$1" >/dev/null 2>&1 || true
        # The first process in the log is the probe itself.
        awk 'NR == 1 { probe = $1 } $1 != probe { n++ } END { print n + 0 }' "$out/trace"
    }
    echo "files opened until idle: program $(opened "$program"), bare window $(opened "$bare")"
fi
