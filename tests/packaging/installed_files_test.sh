#!/usr/bin/env bash
# What the install rules put into a prefix, as the Debian package takes it: compressed manual
# pages, the copyright file in the machine-readable format, the changelog at the project's
# version, the design file type and its icon at every size the program's icon has.
set -euo pipefail
binary_dir=$1
version=$2

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$binary_dir" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*"; exit 1; }
share=$prefix/share
for page in cdvennix.1 cdvennix-cli.1; do
    gzip -t "$share/man/man1/$page.gz" || fail "$page is not installed compressed"
    [ ! -e "$share/man/man1/$page" ] || fail "$page is installed uncompressed as well"
done

doc=$share/doc/cdvennix
head -n 1 "$doc/copyright" \
    | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "the copyright file is not in the machine-readable format"
changelog_version=$(gzip -dc "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[ "$changelog_version" = "$version" ] \
    || fail "the changelog's latest entry is $changelog_version, the project is $version"

[ -f "$share/mime/packages/cdvennix.xml" ] || fail "the design file type is not installed"
grep -qx 'MimeType=application/x-cdvennix-design;' "$share/applications/cdvennix.desktop" \
    || fail "the installed desktop entry does not open design files"
for icon in "$share"/icons/hicolor/*/apps/cdvennix.*; do
    size_dir=$(basename "$(dirname "$(dirname "$icon")")")
    ext=${icon##*.}
    [ -f "$share/icons/hicolor/$size_dir/mimetypes/application-x-cdvennix-design.$ext" ] \
        || fail "no design file icon at $size_dir"
done
echo "the install tree holds what the package needs"
