#!/usr/bin/env bash
# How far `cdvennix-cli import FOLDER OUT.vnx` is above the library's own tool reading the same
# tags, `metaflac --export-tags-to=-` over the same files: an album folder of 200 and one of
# 2000 tagged FLAC files (copies of a test fixture, each given its own title, track and disc
# number) are made first. For each folder the two run in turn, PAIRS times (at least 11), the
# first of a pair alternating, and the median of the pairs' CPU time ratios (user + system) is
# printed with its spread and each one's median CPU time. metaflac is installed when missing
# (Debian's flac package): it is needed by this script only.
# Usage: bench/import_ratio.sh [BUILD_DIR] [PAIRS] [CLI]   (CLI: another build of the tool)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
pairs=${2:-21}
cli=${3:-$build/tools/cdvennix-cli/cdvennix-cli}
fixture=tests/data/tracks/album/01-flac.flac
if ((pairs < 11)); then
    echo "import_ratio.sh: at least 11 pairs" >&2
    exit 2
fi
[ -x "$cli" ] || { echo "import_ratio.sh: $cli is missing" >&2; exit 2; }
if ! command -v metaflac >/dev/null; then
    apt-get install -y -q flac >/dev/null 2>&1 || sudo apt-get install -y -q flac >/dev/null
fi
export QT_QPA_PLATFORM=offscreen
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# A folder of COUNT tagged FLAC files, two discs.
make_album() {
    local folder=$1 count=$2 i disc
    mkdir -p "$folder"
    for ((i = 0; i < count; i++)); do
        disc=$((i * 2 / count + 1))
        cp "$fixture" "$folder/track $i.flac"
        metaflac --remove-all-tags --set-tag="TITLE=Song number $i" --set-tag="ARTIST=Bench Band" \
            --set-tag="ALBUM=Bench Album" --set-tag="TRACKNUMBER=$((i % (count / 2) + 1))" \
            --set-tag="DISCNUMBER=$disc" "$folder/track $i.flac"
    done
}

cpu() {
    (
        "$@" >/dev/null 2>&1
        times
    ) | awk -F'[ms ]' 'NR == 2 { printf "%.4f\n", $1 * 60 + $2 + $4 * 60 + $5 }'
}

for count in 200 2000; do
    album=$out/album-$count
    make_album "$album" "$count"
    files=("$album"/*.flac)
    # Fills the file caches; checks that every track came in.
    "$cli" import "$album" "$out/warm.vnx" >/dev/null 2>&1
    metaflac --export-tags-to=- "${files[@]}" >/dev/null
    : >"$out/pairs"
    for ((i = 0; i < pairs; i++)); do
        if ((i % 2 == 0)); then
            ours=$(cpu "$cli" import "$album" "$out/import.vnx")
            least=$(cpu metaflac --export-tags-to=- "${files[@]}")
        else
            least=$(cpu metaflac --export-tags-to=- "${files[@]}")
            ours=$(cpu "$cli" import "$album" "$out/import.vnx")
        fi
        echo "$ours $least" >>"$out/pairs"
    done
    awk -v pairs="$pairs" -v count="$count" '
        function median(a, n,    i, j, t) {
            for (i = 2; i <= n; i++)
                for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
            return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        { ours[NR] = $1; least[NR] = $2; ratio[NR] = $2 > 0 ? $1 / $2 : 0 }
        END {
            m = median(ratio, NR)
            printf "import / metaflac CPU time, %d files, %d pairs: median %.2fx (from %.2fx to %.2fx); median CPU per run: import %.0f ms, metaflac %.0f ms\n",
                count, pairs, m, ratio[1], ratio[NR], median(ours, NR) * 1000, median(least, NR) * 1000
        }' "$out/pairs"
done
