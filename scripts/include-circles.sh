#!/usr/bin/env bash
# Finds include circles between the program's own files (src/ and tools/) and prints them.
#
#   scripts/include-circles.sh [ROOT]     ROOT defaults to the repository of this script
#
# A header and a source of one name (Foo.h, Foo.cpp) count as one file "Foo". Foo and Bar are
# in a circle when Foo's files include Bar's and Bar's include Foo's, directly or through a
# chain of other files. Only quoted includes that name one of these files count; system and Qt
# headers cannot close a circle. An include is looked up beside the including file first, then
# by its path's end among all the files, the way the targets' include directories find it.
#
# Prints each circle with the include lines that close it; exit 0 when there is none, 1 when
# there is at least one, 2 on a usage error.
set -euo pipefail

root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
if [ $# -gt 1 ] || [ ! -d "$root" ]; then
    echo "usage: $0 [ROOT]" >&2
    exit 2
fi
cd "$root"

dirs=()
for d in src tools; do
    if [ -d "$d" ]; then dirs+=("$d"); fi
done
if ((${#dirs[@]} == 0)); then
    echo "include-circles: no src/ or tools/ under $root" >&2
    exit 2
fi

files=$(find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) |
    LC_ALL=C sort)

# One line per include: "<file>\t<line number>\t<included name>".
includes=$(xargs -d '\n' grep -n -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' <<<"$files" |
    sed -E 's/^([^:]+):([0-9]+):[^"]*"([^"]+)".*/\1\t\2\t\3/' || true)

awk -F'\t' '
function unit(path) { sub(/\.[^.\/]*$/, "", path); return path }
function dirname(path) { return (path ~ /\//) ? substr(path, 1, match(path, /\/[^\/]*$/) - 1) : "." }

function resolve(from, name,    candidate, hit, p, n) {
    candidate = dirname(from) "/" name
    if (candidate in isFile) return candidate
    n = 0
    for (p in isFile) {
        if (p == name || substr(p, length(p) - length(name)) == "/" name) { hit = p; n++ }
    }
    return n == 1 ? hit : ""
}

# Tarjan: every strongly connected set of two or more files is one circle.
function visit(v,    i, w) {
    index_[v] = low[v] = ++counter
    stack[++top] = v
    onStack[v] = 1
    for (i = 1; i <= outCount[v]; i++) {
        w = out[v, i]
        if (!(w in index_)) {
            visit(w)
            if (low[w] < low[v]) low[v] = low[w]
        } else if (onStack[w] && index_[w] < low[v]) {
            low[v] = index_[w]
        }
    }
    if (low[v] == index_[v]) {
        circle++
        size = 0
        do {
            w = stack[top--]
            onStack[w] = 0
            member[w] = circle
            size++
        } while (w != v)
        circleSize[circle] = size
    }
}

phase == 1 { isFile[$1] = 1; units[unit($1)] = 1; next }
{
    to = resolve($1, $3)
    if (to == "") next
    a = unit($1); b = unit(to)
    if (a == b) next
    if (!((a, b) in edge)) out[a, ++outCount[a]] = b
    edge[a, b] = edge[a, b] sprintf("    %s:%s includes \"%s\"\n", $1, $2, $3)
}
END {
    n = 0
    for (u in units) order[++n] = u
    # A fixed order of visits keeps the report the same from run to run.
    for (i = 2; i <= n; i++) {
        u = order[i]
        for (j = i - 1; j >= 1 && order[j] > u; j--) order[j + 1] = order[j]
        order[j + 1] = u
    }
    for (i = 1; i <= n; i++) if (!(order[i] in index_)) visit(order[i])

    # Circles in the order of the name of their first file.
    found = 0
    for (k = 1; k <= n; k++) {
        c = member[order[k]]
        if (circleSize[c] < 2 || (c in printed)) continue
        printed[c] = 1
        found++
        names = ""
        for (i = 1; i <= n; i++) if (member[order[i]] == c) names = names " " order[i]
        printf "include circle:%s\n", names
        for (i = 1; i <= n; i++) {
            for (j = 1; j <= n; j++) {
                if (member[order[i]] == c && member[order[j]] == c && ((order[i], order[j]) in edge))
                    printf "%s", edge[order[i], order[j]]
            }
        }
    }
    if (found) {
        printf "%d include circle(s) between the program'"'"'s files\n", found
        exit 1
    }
}
' phase=1 <(printf '%s\n' "$files") phase=2 <(printf '%s\n' "$includes")
