#!/usr/bin/env bash
# Loads design files of hostile shapes with `cdvennix-cli dump` and reports, for each, the wall
# time, the CPU time (user and system; on a busy machine the steadier figure), the peak memory (maximum resident set size), the exit status and the first line of the
# error. Every file must load or be refused with a clear message within 10 s and 1 GB.
#
# The shapes: 250 MB of blank lines, of "[a]" lines, of unique section names, 20 million keys
# in one section; then files at the bounds the reader allows (the largest file of bytes that
# grow most when decoded, the most lines, the most sections) and the largest real design.
#
# Usage: bench/hostile_files.sh [CLI] [FOLDER] [SHAPE...]
#   CLI     default build/tools/cdvennix-cli/cdvennix-cli
#   FOLDER  where the files are written (default: a temporary folder, removed at the end;
#           about 1.3 GB of disk at a time, each file is removed after its run)
#   SHAPE   run only these shapes (names as printed)
# A run is stopped after HOSTILE_TIMEOUT seconds (default 300) or 14 GB of address space, so
# that a reader without bounds cannot take the machine down; such a run reports the stop.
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

# Writes shape $1 to file $2.
make_shape() {
    python3 - "$1" "$2" <<'EOF'
import sys

shape, path = sys.argv[1], sys.argv[2]
MB250 = 250 * 1024 * 1024
MAX_BYTES = 256 * 1024 * 1024
MAX_LINES = 4 * 1024 * 1024
MAX_SECTIONS = 256 * 1024
CHUNK = 1 << 16


def lines(out, make, count):
    for start in range(0, count, CHUNK):
        out.write(b"".join(make(i) for i in range(start, min(count, start + CHUNK))))


with open(path, "wb") as out:
    if shape == "blank-lines-250MB":
        out.write(b"\n" * MB250)
    elif shape == "a-lines-250MB":
        out.write(b"[a]\n" * (MB250 // 4))
    elif shape == "unique-sections-250MB":
        # "[s00000000]\n": 12 bytes a line
        lines(out, lambda i: b"[s%08d]\n" % i, MB250 // 12)
    elif shape == "20M-keys-in-title":
        out.write(b"[title]\n")
        lines(out, lambda i: b"k%08d=v\n" % i, 20_000_000)
    elif shape == "1252-bytes-that-triple-at-bound":
        # 0x80 is the euro sign in Windows-1252: three bytes in UTF-8
        out.write(b"[title]\ntext=" + b"\x80" * (MAX_BYTES - 13))
    elif shape == "utf8-mark-bytes-that-triple-at-bound":
        out.write(b"\xef\xbb\xbf[title]\ntext=" + b"\x80" * (MAX_BYTES - 16))
    elif shape == "utf16-at-bound":
        # U+20AC: two bytes in UTF-16, three in UTF-8
        out.write(b"\xff\xfe" + "[title]\ntext=".encode("utf-16-le")
                  + "\u20ac".encode("utf-16-le") * ((MAX_BYTES - 28) // 2))
    elif shape == "most-lines-keys-in-title":
        out.write(b"[title]\n")
        lines(out, lambda i: b"k%d=v\n" % i, MAX_LINES - 1)
    elif shape == "most-sections":
        lines(out, lambda i: b"[s%d]\nk=v\n" % i, MAX_SECTIONS)
    elif shape == "largest-design-1048576-lines":
        out.write(b"[title]\r\ntext=Largest\r\n[cont]\r\nno=1048576\r\n")
        lines(out, lambda i: b"%d=Track %d - A Song With A Title  4:05\r\n" % (i + 1, i + 1),
              1048576)
    else:
        sys.exit("unknown shape " + shape)
EOF
}

shapes=(blank-lines-250MB a-lines-250MB unique-sections-250MB 20M-keys-in-title
    1252-bytes-that-triple-at-bound utf8-mark-bytes-that-triple-at-bound utf16-at-bound
    most-lines-keys-in-title most-sections largest-design-1048576-lines)

printf '%-38s %8s %7s %7s %8s %4s  %s\n' shape "size MB" "wall s" "cpu s" "peak MB" exit message
for shape in "${shapes[@]}"; do
    if ((${#only[@]})) && [[ ! " ${only[*]} " == *" $shape "* ]]; then
        continue
    fi
    file="$dir/$shape.vnx"
    make_shape "$shape" "$file"
    size=$(stat -c %s "$file")
    set +e
    (
        ulimit -v $((14 * 1024 * 1024))
        exec /usr/bin/time -f '%e %U %S %M' -o "$dir/time" timeout "$timeout" "$cli" dump "$file" \
            >/dev/null 2>"$dir/err"
    )
    status=$?
    set -e
    read -r wall user system rss < <(tail -n 1 "$dir/time")
    message=$(head -n 1 "$dir/err" | cut -c 1-100)
    ((status == 124)) && message="stopped after $timeout s"
    printf '%-38s %8.1f %7s %7.2f %8.0f %4s  %s\n' "$shape" \
        "$(awk -v b="$size" 'BEGIN { print b / 1048576 }')" "$wall" \
        "$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')" \
        "$(awk -v k="${rss:-0}" 'BEGIN { print k / 1024 }')" "$status" "$message"
    rm -f "$file"
done
