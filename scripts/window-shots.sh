#!/usr/bin/env bash
# A picture of every window of the program on a fixed design, one PNG each: the main window's
# four pages, its menu, the about box, the printer adjustment dialog, the font dialog and the
# preview window at three zooms. Taken on Qt's offscreen platform, so two runs of one build
# give the same pixels; compare the sets of two builds to see that a change moved no pixel.
#
#     scripts/window-shots.sh OUTDIR [window_shots]
#     scripts/window-shots.sh --compare DIR_A DIR_B
#
# The first needs the program the build makes with the tests
# (cmake --build build --target window_shots); its default is build/tests/shots/window_shots.
# The second prints each picture's number of differing pixels (ImageMagick's compare) and
# exits 1 when a picture differs or is in one set only.
set -euo pipefail

usage() {
    sed -n 's/^#     //p' "$0" >&2
    exit 2
}

compare_sets() {
    local a=$1 b=$2 status=0 name count
    [ -d "$a" ] && [ -d "$b" ] || usage
    for name in $( (cd "$a" && ls -- *.png; cd "$b" && ls -- *.png) 2>/dev/null | sort -u); do
        if [ ! -f "$a/$name" ] || [ ! -f "$b/$name" ]; then
            printf '%-28s only in %s\n' "$name" "$([ -f "$a/$name" ] && echo "$a" || echo "$b")"
            status=1
            continue
        fi
        local size_a size_b
        size_a=$(identify -format '%wx%h' "$a/$name")
        size_b=$(identify -format '%wx%h' "$b/$name")
        if [ "$size_a" != "$size_b" ]; then
            printf '%-28s sizes differ: %s and %s\n' "$name" "$size_a" "$size_b"
            status=1
            continue
        fi
        # compare writes the count to stderr and exits 1 when the pictures differ.
        count=$(compare -metric AE "$a/$name" "$b/$name" null: 2>&1 || true)
        printf '%-28s %s differing pixels\n' "$name" "$count"
        [ "$count" = 0 ] || status=1
    done
    if [ -z "${name:-}" ]; then
        echo "no pictures in $a or $b" >&2
        status=1
    fi
    return "$status"
}

case ${1:-} in
--compare)
    [ $# -eq 3 ] || usage
    compare_sets "$2" "$3"
    ;;
'' | -*)
    usage
    ;;
*)
    out=$(realpath -m -- "$1")
    program=$(realpath -m -- "${2:-$(dirname "$0")/../build/tests/shots/window_shots}")
    [ -x "$program" ] || {
        echo "no $program: cmake --build build --target window_shots" >&2
        exit 1
    }
    rm -f "$out"/*.png
    "$program" "$out"
    ;;
esac
