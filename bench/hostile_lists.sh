#!/usr/bin/env bash
# Imports CUE sheets, playlists and a folder of hostile shapes with `cdvennix-cli import` and
# reports, for each, the wall time, the CPU time (user and system), the peak memory (maximum
# resident set size), the exit status and the first line of standard error. Every source must
# be imported or refused with a clear message within 10 s and 1 GB.
#
# The shapes: CUE sheets of 100 000 and 300 000 FILE lines (one track each, no audio file
# there), a 64 MB sheet of one FILE and more tracks than a design holds, the largest sheet that
# is imported (1 048 576 tracks with long titles, just under 64 MB), sheets just over 64 MB and
# over 4 194 304 lines; a 38 MB playlist of 3 000 000 missing files, one of 1 048 576 missing
# files (the message names 20 of them), the largest playlist that is imported (1 048 576
# #EXTINF entries); a folder of 20 000 files named .flac that are not audio.
#
# Usage: bench/hostile_lists.sh [CLI] [FOLDER] [SHAPE...]
#   CLI     default build/tools/cdvennix-cli/cdvennix-cli
#   FOLDER  where the sources are written (default: a temporary folder, removed at the end;
#           about 70 MB at a time, each source is removed after its run)
#   SHAPE   run only these shapes (names as printed)
# A run is stopped after HOSTILE_TIMEOUT seconds (default 300) or 14 GB of address space.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$(realpath "${1:-build/tools/cdvennix-cli/cdvennix-cli}")
if [[ -n "${2:-}" ]]; then
    dir=$2
    mkdir -p "$dir"
else
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' EXIT
fi
shift $(($# > 2 ? 2 : $#))
only=("$@")
timeout=${HOSTILE_TIMEOUT:-300}

[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }

# Writes shape $1 to path $2 (a file, or a folder for the folder shapes).
make_shape() {
    python3 - "$1" "$2" <<'EOF'
import os
import sys

shape, path = sys.argv[1], sys.argv[2]
MB64 = 64 * 1024 * 1024
MAX_TRACKS = 1048576
CHUNK = 1 << 16


def lines(out, make, count):
    for start in range(0, count, CHUNK):
        out.write(b"".join(make(i) for i in range(start, min(count, start + CHUNK))))


def track(i):
    return b"TRACK %02d AUDIO\nINDEX 01 %02d:00:00\n" % (i % 99 + 1, i % 60)


if shape.startswith("folder-"):
    os.mkdir(path)
    for i in range(20000):
        with open(os.path.join(path, "%05d.flac" % i), "wb") as f:
            f.write(b"not audio")
    sys.exit(0)

with open(path, "wb") as out:
    if shape == "cue-100000-file-lines":
        lines(out, lambda i: b'FILE "%06d.wav" WAVE\n' % i + track(0), 100000)
    elif shape == "cue-300000-file-lines":
        lines(out, lambda i: b'FILE "%06d.wav" WAVE\n' % i + track(0), 300000)
    elif shape == "cue-64MB-too-many-tracks":
        out.write(b'FILE "album.wav" WAVE\n')
        # 33 bytes a track: about 2 million
        lines(out, track, (MB64 - 64) // 33)
    elif shape == "cue-largest-imported":
        # 1 048 576 tracks with titles that fill the sheet to just under 64 MB
        pad = b"x" * ((MB64 - 64) // MAX_TRACKS - 33 - 10)
        out.write(b'FILE "album.wav" WAVE\n')
        lines(out, lambda i: track(i) + b'TITLE "' + pad + b'"\n', MAX_TRACKS)
    elif shape == "cue-over-64MB":
        out.write(b'FILE "album.wav" WAVE\n' + b"REM" * (MB64 // 3 + 1))
    elif shape == "cue-over-4194304-lines":
        out.write(b"\r" * (4 * MAX_TRACKS + 1))
    elif shape == "m3u-38MB-3M-missing":
        lines(out, lambda i: b"%07d.mp3\n" % i, 3000000)
    elif shape == "m3u-1048576-missing":
        lines(out, lambda i: b"%07d.mp3\n" % i, MAX_TRACKS)
    elif shape == "m3u-largest-imported":
        lines(out, lambda i: b"#EXTINF:245,Song %d\n%07d.mp3\n" % (i, i), MAX_TRACKS)
    else:
        sys.exit("unknown shape " + shape)
EOF
}

shapes=(cue-100000-file-lines cue-300000-file-lines cue-64MB-too-many-tracks cue-largest-imported
    cue-over-64MB cue-over-4194304-lines m3u-38MB-3M-missing m3u-1048576-missing
    m3u-largest-imported folder-20000-not-audio)

printf '%-28s %8s %7s %7s %8s %4s  %s\n' shape "size MB" "wall s" "cpu s" "peak MB" exit message
for shape in "${shapes[@]}"; do
    if ((${#only[@]})) && [[ ! " ${only[*]} " == *" $shape "* ]]; then
        continue
    fi
    case "$shape" in
    cue-*) source="$dir/$shape.cue" ;;
    m3u-*) source="$dir/$shape.m3u" ;;
    *) source="$dir/$shape" ;;
    esac
    make_shape "$shape" "$source"
    size=$(du -sb "$source" | cut -f1)
    set +e
    (
        ulimit -v $((14 * 1024 * 1024))
        exec /usr/bin/time -f '%e %U %S %M' -o "$dir/time" timeout "$timeout" "$cli" import \
            "$source" "$dir/out.vnx" >/dev/null 2>"$dir/err"
    )
    status=$?
    set -e
    read -r wall user system rss < <(tail -n 1 "$dir/time")
    message=$(head -n 1 "$dir/err" | cut -c 1-100)
    ((status == 124)) && message="stopped after $timeout s"
    printf '%-28s %8.1f %7s %7.2f %8.0f %4s  %s\n' "$shape" \
        "$(awk -v b="$size" 'BEGIN { print b / 1048576 }')" "$wall" \
        "$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')" \
        "$(awk -v k="${rss:-0}" 'BEGIN { print k / 1024 }')" "$status" "$message"
    rm -rf "$source" "$dir/out.vnx"
done
