#!/usr/bin/env bash
# The program's command line: "-h" and "--help" print the usage line and end at once; more
# than one argument or another option prints it on standard error and ends with status 2,
# before any window opens.
set -euo pipefail
program=$1
usage='Usage: cdvennix [FILE.vnx]'
export QT_QPA_PLATFORM=offscreen
failed=0
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

check() { # name, expected status, expected stdout, expected stderr, arguments...
    local name=$1 status=$2 out=$3 err=$4
    shift 4
    local got_out got_err got_status=0
    got_out=$(timeout 20 "$program" "$@" 2>"$errors") || got_status=$?
    got_err=$(grep -v '^QStandardPaths:' "$errors" || true)
    if [ "$got_status" != "$status" ] || [ "$got_out" != "$out" ] || [ "$got_err" != "$err" ]; then
        echo "FAIL $name: status $got_status, stdout '$got_out', stderr '$got_err'"
        failed=1
    else
        echo "ok   $name"
    fi
}

check help_long 0 "$usage" "" --help
check help_short 0 "$usage" "" -h
check help_after_qt_options 0 "$usage" "" -platform offscreen -h
check two_files 2 "" "$usage" a.vnx b.vnx
check an_option 2 "" "$usage" --open
check lone_dash 2 "" "$usage" -
exit $failed
