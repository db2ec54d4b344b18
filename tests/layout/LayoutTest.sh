#!/usr/bin/env bash
# Checks a program's Kaitai Struct export with the real tools, as a user runs it from a terminal:
#   LayoutTest.sh PROGRAM ROM LAYOUT_ID
# --export-layout writes LAYOUT_ID.ksy, the same bytes twice; the Kaitai compiler (installed by
# scripts/install-deps.sh into tests/layout) turns it into a JavaScript parser, and every value
# that parser reads from ROM is the cell --export-tables writes for it (check-layout.js). A
# layout that would replace the ROM is refused and nothing is written. Missing tools fail.
set -u
program=$1 rom=$2 id=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

command -v node >/dev/null || fail "node is missing: run scripts/install-deps.sh"
[ -d "$here/node_modules/kaitai-struct-compiler" ] ||
    fail "the Kaitai compiler is missing in $here/node_modules: run scripts/install-deps.sh"

"$program" --help | grep -q -- "--export-layout <folder>" || fail "--help does not name --export-layout"
for run in first second; do
    out=$("$program" --export-layout "$work/$run" "$rom" 2>"$work/err") ||
        fail "the layout export exited with $?: $(cat "$work/err")"
    [ "$out" = "1 file written." ] || fail "the layout export printed '$out'"
done
[ "$(ls "$work/first")" = "$id.ksy" ] || fail "the layout export wrote $(ls "$work/first")"
cmp -s "$work/first/$id.ksy" "$work/second/$id.ksy" || fail "two exports of one ROM differ"

"$program" --export-tables "$work/tables" "$rom" >/dev/null 2>"$work/err" ||
    fail "the table export exited with $?: $(cat "$work/err")"
node "$here/check-layout.js" "$work/first/$id.ksy" "$rom" "$work/tables" "$work/parser" ||
    fail "the parser made from the layout does not read what the export has"

# A ROM named as the layout would be is not replaced.
mkdir "$work/clash"
cp "$rom" "$work/clash/$id.ksy"
"$program" --export-layout "$work/clash" "$work/clash/$id.ksy" >/dev/null 2>"$work/err" &&
    fail "a layout that replaces its ROM was written"
grep -q "would replace the ROM" "$work/err" || fail "the refusal said: $(cat "$work/err")"
cmp -s "$rom" "$work/clash/$id.ksy" || fail "the ROM was changed"
exit 0
