#!/usr/bin/env bash
# Runs a program as a user runs it from a terminal without a display:
#   CommandLineTest.sh PROGRAM ROM FILES VERSION
# --version prints VERSION; --help names --export-tables; --export-tables DIR ROM writes FILES
# files, the same bytes twice; each bad input exits non-zero with a message on stderr and
# writes nothing.
set -u
program=$1 rom=$2 files=$3 version=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ] || fail "a display is set"

out=$("$program" --version) || fail "--version exited with $?"
[ "$out" = "$version" ] || fail "--version printed '$out'"
"$program" --help | grep -q -- "--export-tables <folder>" || fail "--help does not name the export"

"$program" --export-tables "$work/first" "$rom" >"$work/out" 2>"$work/err" ||
    fail "the export exited with $?: $(cat "$work/err")"
[ "$(find "$work/first" -type f -name '*.csv' | wc -l)" -eq "$files" ] ||
    fail "the export wrote $(ls "$work/first")"
grep -q "^$files files written" "$work/out" || fail "the export printed '$(cat "$work/out")'"
"$program" --export-tables "$work/second" "$rom" >/dev/null 2>&1 || fail "the second export failed"
diff -r "$work/first" "$work/second" >&2 || fail "two exports differ"

printf 'short' >"$work/tiny.bin"
: >"$work/a-file"
refused() {
    local what=$1
    shift
    if "$program" "$@" >/dev/null 2>"$work/err"; then
        fail "$what: exited with 0"
    fi
    [ -s "$work/err" ] || fail "$what: no message"
}
refused "no ROM" --export-tables "$work/none"
refused "no folder" --export-tables
refused "a missing ROM" --export-tables "$work/none" "$work/missing.bin"
refused "an incompatible ROM" --export-tables "$work/none" "$work/tiny.bin"
refused "an unwritable folder" --export-tables "$work/a-file" "$rom"
refused "two ROMs" --export-tables "$work/none" "$rom" "$rom"
[ ! -e "$work/none" ] || fail "a refused export wrote $(ls "$work/none")"
echo "passed"
