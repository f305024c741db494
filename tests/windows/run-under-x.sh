#!/usr/bin/env bash
# Runs the widget tests whose names match a filter in real X11 windows, managed by openbox:
#
#     tests/windows/run-under-x.sh path/to/windows_tests 'Filter*'
#
# It starts an Xvfb of its own on a free display number, or uses the display that
# CDV_TEST_DISPLAY names (where a window manager is running already).
set -euo pipefail
tests=$1
filter=$2
cd "$(dirname "$0")/../.."

xvfb=
wm=
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    return 0
}
trap cleanup EXIT

if [ -n "${CDV_TEST_DISPLAY:-}" ]; then
    export DISPLAY=$CDV_TEST_DISPLAY
else
    source scripts/private-display.sh
    start_private_display
    openbox >/dev/null 2>&1 &
    wm=$!
    # The window manager has taken over once it has named itself on the root window.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
fi
QT_QPA_PLATFORM=xcb "$tests" --gtest_filter="$filter"
