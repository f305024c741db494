#!/usr/bin/env bash
# Peak memory and time of `cdvennix-cli render` for pictures that are small files but decode
# to 16384 x 16384 pixels: an SVG and a PNG named .bmp (refused by their content), a 1 KB
# run-length bitmap that stops after one run, and grey and colour PNGs named .png (taken,
# within the 1 GB decoded limit). Each design places the picture on both pieces; each is
# rendered to PDF and to PNG at 300 dpi. The target: a picture's peak stays near its decoded
# size (256 MB for 8-bit pixels, 1 GB for 32-bit).
# Usage: bench/picture_bombs.sh [CLI]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$(realpath "${1:-build/tools/cdvennix-cli/cdvennix-cli}")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

python3 - "$dir" <<'PY'
import struct, sys, zlib
d = sys.argv[1]
side = 16384
def chunk(kind, data):
    return (struct.pack('>I', len(data)) + kind + data
            + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))
def png(colour_type, channels):
    row = b'\0' + b'\0' * (side * channels)
    deflate = zlib.compressobj(9)
    data = b''.join(deflate.compress(row) for _ in range(side)) + deflate.flush()
    return (b'\x89PNG\r\n\x1a\n'
            + chunk(b'IHDR', struct.pack('>IIBBBBB', side, side, 8, colour_type, 0, 0, 0))
            + chunk(b'IDAT', data) + chunk(b'IEND', b''))
open(f'{d}/svg.bmp', 'wb').write(
    b'<svg xmlns="http://www.w3.org/2000/svg" width="16384" height="16384">'
    b'<rect width="9" height="9"/></svg>')
grey = png(0, 1)
open(f'{d}/png.bmp', 'wb').write(grey)
open(f'{d}/grey.png', 'wb').write(grey)
open(f'{d}/colour.png', 'wb').write(png(2, 3))
palette = b''.join(bytes([i, i, i, 0]) for i in range(256))
codes = b'\x04\x05\x00\x01'  # a run of four pixels, then end of bitmap
offset = 14 + 40 + len(palette)
info = struct.pack('<IiiHHIIiiII', 40, side, side, 1, 8, 1, len(codes), 2835, 2835, 256, 0)
open(f'{d}/rle.bmp', 'wb').write(
    b'BM' + struct.pack('<IHHI', offset + len(codes), 0, 0, offset) + info + palette + codes)
PY

printf '%-11s %8s %-4s %6s %9s %9s\n' picture bytes out exit seconds "peak MB"
for picture in svg.bmp png.bmp rle.bmp grey.png colour.png; do
    printf '[image]\nsel=3\nimgpath=%s\n' "$dir/$picture" >"$dir/design.vnx"
    for out in pdf png; do
        set +e
        /usr/bin/time -f '%e %M' -o "$dir/time" "$cli" render "$dir/design.vnx" \
            "$dir/page.$out" 2>"$dir/err" >/dev/null
        status=$?
        set -e
        read -r seconds kb < <(tail -n 1 "$dir/time")
        printf '%-11s %8d %-4s %6d %9.1f %9.1f\n' "$picture" "$(stat -c %s "$dir/$picture")" \
            "$out" "$status" "$seconds" "$((kb / 1024))"
    done
done
