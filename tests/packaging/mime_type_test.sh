#!/usr/bin/env bash
# The design file type as the shared MIME database builds it from the package's definition:
# accepted without a complaint, *.vnx in any letter case, a subtype of plain text, the icon
# name the package installs, and the menu entry opening files of that type.
set -euo pipefail
source_dir=$1
type=application/x-cdvennix-design

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/mime/packages"
cp "$source_dir/packaging/cdvennix-mime.xml" "$work/mime/packages/cdvennix.xml"
# The database is looked for where XDG_DATA_DIRS points; set so that the tool does not warn.
XDG_DATA_DIRS=$work update-mime-database "$work/mime" 2>"$work/complaints"
if [ -s "$work/complaints" ]; then
    echo "update-mime-database complained:"; cat "$work/complaints"; exit 1
fi

fail() { echo "FAIL: $*"; exit 1; }
[ -f "$work/mime/$type.xml" ] || fail "no $type in the built database"
# globs2 lines are weight:type:pattern[:flags]; no "cs" flag means any letter case.
grep -qx "50:$type:\*\.vnx" "$work/mime/globs2" || fail "*.vnx is not a glob of $type"
grep -qx "$type text/plain" "$work/mime/subclasses" || fail "$type is not plain text"
grep -qx "$type:application-x-cdvennix-design" "$work/mime/icons" || fail "no icon for $type"

desktop=$source_dir/packaging/cdvennix.desktop
grep -qx "MimeType=$type;" "$desktop" || fail "the desktop entry does not open $type"
grep -qx 'Exec=cdvennix %f' "$desktop" || fail "the desktop entry does not pass the file"
echo "the design file type is defined and opened by the desktop entry"
