#!/usr/bin/env bash
# scripts/include-circles.sh on small trees: each case writes a few files (path, then the names
# they include), runs the finder and compares its exit code and the circles it names.
set -euo pipefail
finder=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

# make_tree NAME FILE:INCLUDE,INCLUDE ...  writes "#include INCLUDE" lines into each FILE.
make_tree() {
    local tree="$work/$1"
    shift
    mkdir -p "$tree"
    local entry path incs inc
    for entry in "$@"; do
        path=${entry%%:*}
        incs=${entry#*:}
        mkdir -p "$tree/$(dirname "$path")"
        : >"$tree/$path"
        IFS=, read -ra list <<<"$incs"
        for inc in "${list[@]}"; do
            [ -n "$inc" ] && printf '#include %s\n' "$inc" >>"$tree/$path"
        done
        printf 'int x;\n' >>"$tree/$path"
    done
}

# expect NAME EXPECTED_EXIT "EXPECTED CIRCLE LINES"
expect() {
    local name=$1 want_rc=$2 want_circles=$3
    local tree="$work/$name"
    local out line rc=0
    out=$(bash "$finder" "$tree") || rc=$?
    local got_circles
    got_circles=$(grep '^include circle:' <<<"$out" || true)
    if [ "$rc" != "$want_rc" ] || [ "$got_circles" != "$want_circles" ]; then
        echo "FAIL $name: exit $rc (want $want_rc)"
        echo "  got:  ${got_circles:-<none>}"
        echo "  want: ${want_circles:-<none>}"
        while IFS= read -r line; do echo "  | $line"; done <<<"$out"
        fail=1
    fi
}

# run_case NAME EXPECTED_EXIT "EXPECTED CIRCLE LINES" FILE:INCLUDE,INCLUDE ...
run_case() {
    make_tree "$1" "${@:4}"
    expect "$1" "$2" "$3"
}

run_case no_circle 0 "" \
    'src/a/A.h:"B.h"' 'src/a/A.cpp:"A.h","C.h"' 'src/a/B.h:' 'src/a/C.h:"B.h"'

run_case headers_include_each_other 1 "include circle: src/a/A src/a/B" \
    'src/a/A.h:"B.h"' 'src/a/B.h:"A.h"'

run_case source_closes_the_circle 1 "include circle: src/a/A src/a/B" \
    'src/a/A.h:' 'src/a/A.cpp:"A.h","B.h"' 'src/a/B.h:"A.h"'

run_case both_sources_close_it 1 "include circle: src/w/Dirs src/w/Files" \
    'src/w/Dirs.h:' 'src/w/Dirs.cpp:"Dirs.h","Files.h"' \
    'src/w/Files.h:' 'src/w/Files.cpp:"Files.h","Dirs.h"'

run_case chain_of_three_across_folders 1 "include circle: src/a/A src/b/B tools/t/T" \
    'src/a/A.h:"B.h"' 'src/b/B.cpp:"T.h"' 'src/b/B.h:' 'tools/t/T.h:"A.h"'

run_case two_separate_circles 1 "include circle: src/a/A src/a/B
include circle: src/c/C src/c/D" \
    'src/a/A.h:"B.h"' 'src/a/B.h:"A.h"' 'src/c/C.cpp:"D.h"' 'src/c/C.h:' 'src/c/D.h:"C.h"'

run_case own_header_is_no_circle 0 "" \
    'src/a/A.h:' 'src/a/A.cpp:"A.h"'

run_case system_and_unknown_headers_ignored 0 "" \
    'src/a/A.h:<B.h>,"QtWidgets.h"' 'src/a/B.h:"A.h"'

run_case neighbour_found_before_namesake 1 "include circle: src/a/A src/a/Shared" \
    'src/a/A.h:"Shared.h"' 'src/a/Shared.h:"A.h"' 'src/b/Shared.h:'

run_case path_in_include 1 "include circle: src/a/A src/b/B" \
    'src/a/A.h:"b/B.h"' 'src/b/B.h:"a/A.h"'

make_tree indented_spaced_and_commented_directives \
    'src/a/A.h:"B.h" // for B' 'src/a/B.cpp:' 'src/a/B.h:'
printf '  #  include   "A.h"\n' >>"$work/indented_spaced_and_commented_directives/src/a/B.cpp"
expect indented_spaced_and_commented_directives 1 "include circle: src/a/A src/a/B"

rc=0
bash "$finder" "$work/does-not-exist" >/dev/null 2>&1 || rc=$?
if [ "$rc" != 2 ]; then
    echo "FAIL missing_root: exit $rc (want 2)"
    fail=1
fi

exit $fail
