#!/usr/bin/env bash
# How far `cdvennix-cli render examples/ok-computer.vnx OUT.pdf` is above the floor, the same
# page painted by render_floor with plain QPainter calls: the two run in turn, PAIRS times
# (at least 11), each run's CPU time (user + system, as getrusage gives it to the shell's
# `times`, to the millisecond) is taken, and the
# median of the pairs' ratios is printed with their spread (lowest and highest ratio) and the
# median CPU time of each program.
# Usage: bench/render_ratio.sh [BUILD_DIR] [PAIRS] [CLI]   (CLI: another build of the tool)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
pairs=${2:-21}
cli=${3:-$build/tools/cdvennix-cli/cdvennix-cli}
floor=$build/bench/render_floor
design=examples/ok-computer.vnx
if ((pairs < 11)); then
    echo "render_ratio.sh: at least 11 pairs" >&2
    exit 2
fi
for program in "$cli" "$floor"; do
    [ -x "$program" ] || { echo "render_ratio.sh: $program is missing" >&2; exit 2; }
done
export QT_QPA_PLATFORM=offscreen
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# CPU seconds of one run of the command: the second line of `times` in a subshell that ran only
# it is its children's user and system time ("0m0.052s 0m0.021s").
cpu() {
    (
        "$@" >/dev/null 2>&1
        times
    ) | awk -F'[ms ]' 'NR == 2 { printf "%.3f\n", $1 * 60 + $2 + $4 * 60 + $5 }'
}

# Fills the file and font caches.
"$cli" render "$design" "$out/warm.pdf"
"$floor" "$out/warm-floor.pdf" 2>/dev/null
for ((i = 0; i < pairs; i++)); do
    render=$(cpu "$cli" render "$design" "$out/page.pdf")
    least=$(cpu "$floor" "$out/floor.pdf")
    echo "$render $least" >>"$out/pairs"
done
awk -v pairs="$pairs" '
    function median(a, n,    i, j, t) {
        for (i = 2; i <= n; i++)
            for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
        return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    {
        render[NR] = $1; least[NR] = $2
        ratio[NR] = $2 > 0 ? $1 / $2 : 0
    }
    END {
        m = median(ratio, NR)
        printf "render / floor CPU time, %d pairs: median %.2fx (from %.2fx to %.2fx)\n",
            pairs, m, ratio[1], ratio[NR]
        printf "median CPU per run: cdvennix-cli render %.0f ms, render_floor %.0f ms\n",
            median(render, NR) * 1000, median(least, NR) * 1000
    }' "$out/pairs"
