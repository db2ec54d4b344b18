#!/usr/bin/env bash
# Checks the record engine's Kaitai description of a made-up table with the real tools:
#   FixtureLayoutTest.sh FIXTURE_PROGRAM
# The program writes the table's bytes, export and description; every value the parser made
# from the description reads must be the export's cell for it (check-layout.js).
set -u
fixture=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

command -v node >/dev/null || fail "node is missing: run scripts/install-deps.sh"
"$fixture" "$work" || fail "the fixture program exited with $?"
node "$here/check-layout.js" "$work/fixture.ksy" "$work/fixture.bin" "$work/tables" "$work/parser" ||
    fail "the parser made from the layout does not read what the export has"
exit 0
