#!/usr/bin/env bash
# Memory in proportion to the design: the peak memory of `cdvennix-cli create` of a design of
# 1 000 000 contents lines against `cdvennix-cli dump` of the same design (median of RUNS runs
# each, run in turn; the aim is at most 1.2 times), with each one's CPU time.
# Usage: bench/memory_ratio.sh [BUILD_DIR] [RUNS] [CLI]   (CLI: another build of the tool)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
cli=${3:-$build/tools/cdvennix-cli/cdvennix-cli}
[ -x "$cli" ] || { echo "memory_ratio.sh: $cli is missing" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

python3 - "$out/design.json" <<'PY'
import json, sys
lines = ["%d. A song of the album, %d:%02d" % (i + 1, 3 + i % 5, i % 60) for i in range(1000000)]
json.dump({"title": "A million lines", "contents": lines}, open(sys.argv[1], "w"))
PY

# "peak_KB cpu_seconds" of one run.
measure() {
    /usr/bin/time -f '%M %U %S' -o "$out/time" "$@" >/dev/null 2>"$out/err" \
        || { cat "$out/err" >&2; exit 1; }
    awk '{ printf "%d %.2f\n", $1, $2 + $3 }' "$out/time"
}

for ((i = 0; i < runs; i++)); do
    rm -f "$out/design.vnx"
    read -r createKb createCpu < <(measure "$cli" create "$out/design.json" "$out/design.vnx")
    read -r dumpKb dumpCpu < <(measure "$cli" dump "$out/design.vnx")
    echo "$createKb $createCpu $dumpKb $dumpCpu" >>"$out/runs"
done
awk -v runs="$runs" '
    function median(a, n,    i, j, t) {
        for (i = 2; i <= n; i++)
            for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
        return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    { ck[NR] = $1; cc[NR] = $2; dk[NR] = $3; dc[NR] = $4; r[NR] = $1 / $3 }
    END {
        printf "create / dump peak memory, 1 000 000 lines, %d runs: median %.2fx (from %.2fx to %.2fx)\n",
            runs, median(r, NR), r[1], r[NR]
        printf "median per run: create %.0f MB peak, %.2f s CPU; dump %.0f MB peak, %.2f s CPU\n",
            median(ck, NR) / 1024, median(cc, NR), median(dk, NR) / 1024, median(dc, NR)
    }' "$out/runs"
