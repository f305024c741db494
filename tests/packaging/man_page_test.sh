#!/usr/bin/env bash
# The manual page cdvennix(1) keeps up with the window: it names every command of the File
# menu as the menu spells it (without its accelerator's "&"), and the buttons of the printer
# check pages (the form's and the disc sheet's).
set -euo pipefail
source_dir=$1
page="$source_dir/packaging/cdvennix.1"
fail=0
mapfile -t commands < <(sed -n 's/.*File1->addAction(QStringLiteral("\([^"]*\)")).*/\1/p' \
    "$source_dir/src/Unit1.cpp" | tr -d '&')
[ ${#commands[@]} -ge 10 ] || { echo "FAIL: found only ${#commands[@]} File menu commands"; exit 1; }
# Each check page button on a line of its own: one grep of several lines passes on any one.
mapfile -t buttons < <(sed -n 's/.*QPushButton(QStringLiteral("\([^"]*\)").*/\1/p' \
    "$source_dir/src/widgets/PrinterAdjustmentDialog.cpp" | tr -d '&' | grep -i check)
[ ${#buttons[@]} -ge 2 ] || { echo "FAIL: found ${#buttons[@]} check page buttons, not 2"; exit 1; }
for name in "${commands[@]}" "${buttons[@]}"; do
    if ! grep -qF "$name" "$page"; then
        echo "FAIL: cdvennix(1) does not name \"$name\""
        fail=1
    fi
done
exit $fail
