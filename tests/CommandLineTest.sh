#!/usr/bin/env bash
# Runs a program as a user runs it from a terminal without a display:
#   CommandLineTest.sh PROGRAM ROM FILES VERSION FIRST LAST
# FIRST and LAST are the file offsets of the cartridge checksum's first and last byte.
# --version prints VERSION; --help names every command; --export-tables DIR ROM writes FILES
# files, the same bytes twice, and --import-tables reads them back without changing a byte;
# --create-patch and --apply-patch carry an edit of ROM from one file to another byte for byte,
# several patches in turn all or nothing, and a UPS patch written by hand; --patch-info prints
# the sizes and CRC32s gzip finds;
# --update-checksum changes no more than the checksum's bytes. Each bad input exits with 1, its reason on stderr, and writes nothing; an unknown option is
# answered "Unknown option".
set -u
program=$1 rom=$2 files=$3 version=$4 first=$5 last=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ] || fail "a display is set"

out=$("$program" --version) || fail "--version exited with $?"
[ "$out" = "$version" ] || fail "--version printed '$out'"
for command in "--export-tables <folder>" "--import-tables <folder>" "--apply-patch <patch>" "--create-patch <clean>" \
    "--update-checksum <ROM>" "--patch-info <patch>" "--metadata <file>"; do
    "$program" --help | grep -q -- "$command" || fail "--help does not name $command"
done
for command in "--build-hack <clean>" "--export-hack <clean>"; do
    "$program" --help | grep -q -- "$command" || fail "--help does not name $command"
done

"$program" --export-tables "$work/first" "$rom" >"$work/out" 2>"$work/err" ||
    fail "the export exited with $?: $(cat "$work/err")"
[ "$(find "$work/first" -type f -name '*.csv' | wc -l)" -eq "$files" ] ||
    fail "the export wrote $(ls "$work/first")"
grep -q "^$files files written" "$work/out" || fail "the export printed '$(cat "$work/out")'"
"$program" --export-tables "$work/second" "$rom" >/dev/null 2>&1 || fail "the second export failed"
diff -r "$work/first" "$work/second" >&2 || fail "two exports differ"
cp "$rom" "$work/imported.bin"
"$program" --import-tables "$work/first" "$work/imported.bin" >/dev/null 2>"$work/err" ||
    fail "importing the export exited with $?: $(cat "$work/err")"
cmp "$rom" "$work/imported.bin" >&2 || fail "importing the export changed the ROM"

printf 'short' >"$work/tiny.bin"
: >"$work/a-file"
refused() {
    local what=$1 status=0
    shift
    "$program" "$@" >/dev/null 2>"$work/err" || status=$?
    [ "$status" -eq 1 ] || fail "$what: exited with $status"
    [ -s "$work/err" ] || fail "$what: no message"
}
refused "no ROM" --export-tables "$work/none"
refused "no folder" --export-tables
refused "a missing ROM" --export-tables "$work/none" "$work/missing.bin"
refused "an incompatible ROM" --export-tables "$work/none" "$work/tiny.bin"
refused "an unwritable folder" --export-tables "$work/a-file" "$rom"
refused "two ROMs" --export-tables "$work/none" "$rom" "$rom"
[ ! -e "$work/none" ] || fail "a refused export wrote $(ls "$work/none")"

# An edit of two bytes far into the image, away from every header and checksum.
cp "$rom" "$work/clean.bin"
cp "$rom" "$work/edited.bin"
printf '\x5a\xa5' | dd of="$work/edited.bin" bs=1 seek=$((0x1A0040)) conv=notrunc 2>/dev/null
cmp -s "$work/clean.bin" "$work/edited.bin" && fail "the edit changed nothing"
for patch in hack.ips hack.bps; do
    "$program" --create-patch "$work/clean.bin" "$work/edited.bin" "$work/$patch" \
        >"$work/out" 2>"$work/err" || fail "--create-patch $patch exited with $?: $(cat "$work/err")"
    grep -q "patch was written" "$work/out" || fail "--create-patch printed '$(cat "$work/out")'"
    "$program" --apply-patch "$work/$patch" "$work/clean.bin" "$work/patched-$patch.bin" \
        >"$work/out" 2>"$work/err" || fail "--apply-patch $patch exited with $?: $(cat "$work/err")"
    cmp "$work/patched-$patch.bin" "$work/edited.bin" >&2 || fail "$patch does not give the edit"
done
# Two patches in turn: the IPS one, then a BPS one made from the edited ROM to a second edit.
cp "$work/edited.bin" "$work/edited2.bin"
printf '\x33' | dd of="$work/edited2.bin" bs=1 seek=$((0x1A0100)) conv=notrunc 2>/dev/null
"$program" --create-patch "$work/edited.bin" "$work/edited2.bin" "$work/second.bps" >/dev/null ||
    fail "--create-patch second.bps failed"
"$program" --apply-patch "$work/hack.ips" "$work/second.bps" "$work/clean.bin" "$work/both.bin" \
    >"$work/out" 2>"$work/err" || fail "two patches exited with $?: $(cat "$work/err")"
cmp "$work/both.bin" "$work/edited2.bin" >&2 || fail "two patches do not give both edits"

# The CRC32 of a file, as gzip's trailer holds it (little-endian), in upper-case hex.
crc32() { gzip -c <"$1" | tail -c 8 | head -c 4 | od -An -tx4 | tr -d ' \n' | tr a-f A-F; }
"$program" --patch-info "$work/hack.bps" >"$work/out" 2>"$work/err" ||
    fail "--patch-info exited with $?: $(cat "$work/err")"
size=$(stat -c %s "$work/clean.bin")
printf 'Format: BPS\nSource size: %s bytes\nSource CRC32: %s\nTarget size: %s bytes\nTarget CRC32: %s\n' \
    "$size" "$(crc32 "$work/clean.bin")" "$size" "$(crc32 "$work/edited.bin")" >"$work/expected"
head -n 5 "$work/out" | cmp - "$work/expected" >&2 || fail "--patch-info printed '$(cat "$work/out")'"
grep -qx "Patch CRC32: $(head -c -4 "$work/hack.bps" >"$work/body" && crc32 "$work/body")" "$work/out" ||
    fail "--patch-info gives another patch CRC32: '$(cat "$work/out")'"
grep -qx "Metadata: none" "$work/out" || fail "--patch-info printed '$(cat "$work/out")'"
rm "$work/body" "$work/expected"
"$program" --patch-info "$work/hack.ips" >"$work/out" || fail "--patch-info of IPS failed"
printf 'Format: IPS\nRecords: 1\n' | cmp - "$work/out" >&2 || fail "--patch-info printed '$(cat "$work/out")'"

# A UPS patch written out by hand from the format description: "ABCDEFGH" to "ABxDEFGHIJ".
little_endian() { printf "\\x${1:6:2}\\x${1:4:2}\\x${1:2:2}\\x${1:0:2}"; }
printf 'ABCDEFGH' >"$work/ups-source.bin"
printf 'ABxDEFGHIJ' >"$work/ups-target.bin"
{
    printf 'UPS1\x88\x8a\x82\x3b\x00\x84IJ\x00'
    little_endian "$(crc32 "$work/ups-source.bin")"
    little_endian "$(crc32 "$work/ups-target.bin")"
} >"$work/vector.ups"
patch_crc=$(crc32 "$work/vector.ups")
little_endian "$patch_crc" >>"$work/vector.ups"
"$program" --patch-info "$work/vector.ups" >"$work/out" 2>"$work/err" ||
    fail "--patch-info of UPS exited with $?: $(cat "$work/err")"
printf 'Format: UPS\nSource size: 8 bytes\nSource CRC32: %s\nTarget size: 10 bytes\nTarget CRC32: %s\nPatch CRC32: %s\n' \
    "$(crc32 "$work/ups-source.bin")" "$(crc32 "$work/ups-target.bin")" "$patch_crc" |
    cmp - "$work/out" >&2 || fail "--patch-info of UPS printed '$(cat "$work/out")'"
"$program" --apply-patch "$work/vector.ups" "$work/ups-source.bin" "$work/ups-out.bin" \
    >/dev/null 2>"$work/err" || fail "the UPS vector exited with $?: $(cat "$work/err")"
cmp "$work/ups-out.bin" "$work/ups-target.bin" >&2 || fail "the UPS vector gives another file"

# Metadata from a file goes into a BPS patch as it is.
printf 'title: Ashen Lantern\nauthor: T\xc3\xb8ve\n' >"$work/credits.txt"
"$program" --create-patch "$work/clean.bin" "$work/edited.bin" "$work/credited.bps" \
    --metadata "$work/credits.txt" >/dev/null 2>"$work/err" || fail "--metadata: $(cat "$work/err")"
grep -qF "$(cat "$work/credits.txt")" "$work/credited.bps" || fail "the patch lacks the metadata"
"$program" --patch-info "$work/credited.bps" | grep -qx "Metadata: title: Ashen Lantern" ||
    fail "--patch-info does not show the metadata"
"$program" --patch-info "$work/credited.bps" | grep -qx "  author: T.ve" ||
    fail "--patch-info does not indent the metadata's second line"

head -c 5 "$work/hack.ips" | grep -q '^PATCH' || fail "hack.ips is no IPS patch"
head -c 4 "$work/hack.bps" | grep -q '^BPS1' || fail "hack.bps is no BPS patch"
cmp -s "$work/clean.bin" "$rom" || fail "a command changed the clean ROM"

# The checksum: the first update changes at most the checksum's bytes, a second changes nothing.
cp "$work/edited.bin" "$work/summed.bin"
"$program" --update-checksum "$work/summed.bin" >"$work/out" 2>"$work/err" ||
    fail "--update-checksum exited with $?: $(cat "$work/err")"
grep -q "checksum" "$work/out" || fail "--update-checksum printed '$(cat "$work/out")'"
# cmp counts bytes from 1.
changed=$(cmp -l "$work/edited.bin" "$work/summed.bin" | awk '{print $1 - 1}')
[ -n "$changed" ] || fail "--update-checksum changed nothing"
for at in $changed; do
    [ "$at" -ge $((first)) ] && [ "$at" -le $((last)) ] || fail "--update-checksum changed byte $at"
done
cp "$work/summed.bin" "$work/again.bin"
"$program" --update-checksum "$work/again.bin" >/dev/null 2>&1 || fail "a second update failed"
cmp "$work/summed.bin" "$work/again.bin" >&2 || fail "a second update changed the file"

# Each refusal names its reason and writes nothing: no output file, the ROM as it was.
refused_because() {
    local reason=$1
    shift
    refused "$reason" "$@"
    grep -Eq "$reason" "$work/err" || fail "$reason: the message was '$(cat "$work/err")'"
}
out=$work/out.bin
cp "$work/tiny.bin" "$work/tiny-before.bin"
files() { ls -A "$work" | grep -v -x -e err -e out; }
files_before=$(files)
refused_because "could not be read" --apply-patch "$work/missing.ips" "$work/clean.bin" "$out"
refused_because "not an IPS, BPS or UPS patch" \
    --apply-patch "$work/edited.bin" "$work/clean.bin" "$out"
refused_because "not an IPS, BPS or UPS patch" --patch-info "$work/edited.bin"
refused_because "could not be read" --patch-info "$work/missing.bps"
refused_because "needs one patch" --patch-info "$work/hack.bps" "$work/hack.ips"
# The second patch is for the edited ROM: after the first it finds its ROM, before it does not.
refused_because "Patch 1 of 2, .*made for another ROM: it expects CRC32 $(crc32 "$work/edited.bin"), this ROM has $(crc32 "$work/clean.bin")" \
    --apply-patch "$work/second.bps" "$work/hack.bps" "$work/clean.bin" "$out"
refused_because "may not replace the patch" \
    --apply-patch "$work/hack.bps" "$work/second.bps" "$work/clean.bin" "$work/second.bps"
refused_because "UPS patches are applied here but not written" \
    --create-patch "$work/clean.bin" "$work/edited.bin" "$out.ups"
refused_because "no room for metadata" \
    --create-patch "$work/clean.bin" "$work/edited.bin" "$out.ips" --metadata "$work/credits.txt"
refused_because "metadata goes with --create-patch only" \
    --apply-patch "$work/hack.bps" "$work/clean.bin" "$out" --metadata "$work/credits.txt"
refused_because "The metadata file .* could not be read" \
    --create-patch "$work/clean.bin" "$work/edited.bin" "$out" --metadata "$work/missing.txt"
refused_because "may not replace the clean ROM" \
    --apply-patch "$work/hack.bps" "$work/clean.bin" "$work/clean.bin"
refused_because "could not be written" \
    --apply-patch "$work/hack.bps" "$work/clean.bin" "$work/no/folder/out.bin"
refused_because "needs one patch or more, the clean ROM and the file to write" \
    --apply-patch "$work/hack.bps" "$work/clean.bin"
refused_because "could not be read" --create-patch "$work/missing.bin" "$work/edited.bin" "$out"
refused_because "incompatible|too short" \
    --create-patch "$work/clean.bin" "$work/tiny.bin" "$work/out.bps"
refused_because "An IPS patch needs a clean ROM of the open ROM's size" \
    --create-patch "$work/tiny.bin" "$work/edited.bin" "$work/out.ips"
refused_because "could not be written" \
    --create-patch "$work/clean.bin" "$work/edited.bin" "$work/no/folder/out.bps"
refused_because "missing.bin" --update-checksum "$work/missing.bin"
refused_because "incompatible|too short" --update-checksum "$work/tiny.bin"
refused_because "needs one ROM" --update-checksum "$work/tiny.bin" "$work/tiny.bin"
refused_because "one command at a time" \
    --update-checksum "$work/tiny.bin" --apply-patch "$work/hack.bps" "$work/clean.bin" "$out"
refused_because "Unknown option 'bogus'" --bogus
refused_because "Unknown option 'bogus'" -bogus
refused_because "Missing value after '--apply-patch'" --apply-patch
refused_because "Unknown option 'bogus'" --bogus "$work/summed.bin"
refused_because "Unknown option 'bogus'" --update-checksum "$work/again.bin" --bogus
cmp -s "$work/clean.bin" "$rom" || fail "a refused command changed the clean ROM"
cmp -s "$work/tiny.bin" "$work/tiny-before.bin" || fail "a refused update changed the file"
cmp -s "$work/summed.bin" "$work/again.bin" || fail "a refused update changed the file"
[ "$(files)" = "$files_before" ] || fail "a refused command left $(files)"
echo "passed"
