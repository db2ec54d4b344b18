#!/usr/bin/env bash
# What the commands read is what it claims to be, and no command writes over what it reads:
#   InputFilesTest.sh PROGRAM ROM LARGEST OPENS_ROM
# LARGEST is the largest ROM the program's --create-patch takes as EDITED; OPENS_ROM is "yes"
# when this test also covers the program's own ROM open (--export-tables ROM, --export-layout
# ROM).
# A FIFO, /dev/zero, a link to /dev/zero or a folder as any input is refused at once with its
# reason; an output that is one of the inputs, by any name or link, is refused; a name that is
# not valid UTF-8 is refused as such; an import error quotes at most 80 characters of a cell.
# Every refusal exits with 1 and leaves every file as it was.
set -u
program=$1 rom=$2 largest=$3 opens_rom=$4
work=$(mktemp -d)
trap 'rm -rf "$work" "$work.err"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cp "$rom" "$work/clean.bin"
cp "$rom" "$work/edited.bin"
printf '\x5a\xa5' | dd of="$work/edited.bin" bs=1 seek=$((0x1A0040)) conv=notrunc 2>/dev/null
"$program" --create-patch "$work/clean.bin" "$work/edited.bin" "$work/hack.bps" >/dev/null ||
    fail "the patch could not be made"
"$program" --export-tables "$work/tables" "$work/clean.bin" >/dev/null ||
    fail "the tables could not be exported"
mkdir -p "$work/hack"
cp -r "$work/tables" "$work/hack/tables"
mkfifo "$work/pipe"
mkdir "$work/folder"
ln -s /dev/zero "$work/zero-link"
ln "$work/edited.bin" "$work/edited-hard.bin"
ln "$work/clean.bin" "$work/clean-hard.bin"
ln -s "$work/clean.bin" "$work/clean-link.bin"
ln -s "$work/hack.bps" "$work/hack-link.bps"
truncate -s $((largest + 1)) "$work/huge.bin"
bad_name=$work/$(printf 'c\377.bin')
cp "$work/clean.bin" "$bad_name"

# Every file below the work folder with its checksum, and every name.
state() { (cd "$work" && find . -print | LC_ALL=C sort && find . -type f -exec cksum {} + | LC_ALL=C sort); }
before=$(state)

# Runs the command with a time limit: exit 1, a message matching the reason, every file as it
# was.
refused() {
    local reason=$1 status=0
    shift
    timeout 20 "$program" "$@" >/dev/null 2>"$work.err" || status=$?
    [ "$status" -ne 124 ] || fail "$*: still running after 20 seconds"
    [ "$status" -eq 1 ] || fail "$*: exited with $status: $(cat "$work.err")"
    grep -Eq -- "$reason" "$work.err" || fail "$*: the message was '$(cat "$work.err")'"
    grep -q "Unknown error" "$work.err" && fail "$*: the message was '$(cat "$work.err")'"
    [ "$(state)" = "$before" ] || fail "$*: the files changed"
}

out=$work/out.bin
for input in pipe /dev/zero zero-link folder; do
    case $input in
    folder) reason="is a folder" ;;
    *) reason="is not a regular file" ;;
    esac
    [ "${input#/}" = "$input" ] && input=$work/$input
    refused "$reason" --apply-patch "$input" "$work/clean.bin" "$out"
    refused "$reason" --apply-patch "$work/hack.bps" "$input" "$out"
    refused "$reason" --create-patch "$input" "$work/edited.bin" "$work/out.bps"
    refused "$reason" --create-patch "$work/clean.bin" "$input" "$work/out.bps"
    refused "$reason" --create-patch "$work/clean.bin" "$work/edited.bin" "$work/out.bps" \
        --metadata "$input"
    refused "$reason" --patch-info "$input"
    refused "$reason" --apply-patch "$work/hack.bps" "$input" "$work/clean.bin" "$out"
    refused "$reason" --build-hack "$input" "$work/hack" "$out"
    refused "$reason" --export-hack "$input" "$work/edited.bin" "$work/taken-apart"
    refused "$reason" --export-hack "$work/clean.bin" "$input" "$work/taken-apart"
    refused "$reason" --merge "$input" "$work/edited.bin" "$work/clean.bin" "$out"
    refused "$reason" --merge "$work/clean.bin" "$input" "$work/clean.bin" "$out"
    refused "$reason" --merge "$work/clean.bin" "$work/edited.bin" "$input" "$out"
    if [ "$opens_rom" = yes ]; then
        refused "$reason" --export-tables "$work/out" "$input"
        refused "$reason" --export-layout "$work/out" "$input"
    fi
done
refused "is larger than" --create-patch "$work/clean.bin" "$work/huge.bin" "$work/out.bps"

# An output that is an input, by its own name, another spelling, a hard link or a link.
refused "may not replace the clean ROM" --create-patch "$work/clean.bin" "$work/edited.bin" \
    "$work/clean.bin"
refused "may not replace the clean ROM" --create-patch "$work/clean.bin" "$work/edited.bin" \
    "$work/./clean-hard.bin"
refused "may not replace the clean ROM" --create-patch "$work/clean.bin" "$work/edited.bin" \
    "$work/clean-link.bin"
refused "may not replace the edited ROM" --create-patch "$work/clean.bin" "$work/edited.bin" \
    "$work/edited.bin"
refused "may not replace the edited ROM" --create-patch "$work/clean.bin" "$work/edited.bin" \
    "$work/edited-hard.bin"
refused "may not replace the patch" --apply-patch "$work/hack.bps" "$work/clean.bin" \
    "$work/hack.bps"
refused "may not replace the patch" --apply-patch "$work/hack.bps" "$work/clean.bin" \
    "$work/hack-link.bps"
refused "may not replace the clean ROM" --apply-patch "$work/hack.bps" "$work/clean.bin" \
    "$work/clean.bin"
refused "may not replace the clean ROM" --apply-patch "$work/hack.bps" "$work/clean.bin" \
    "$work/clean-hard.bin"
refused "may not replace" --build-hack "$work/clean.bin" "$work/hack" "$work/clean-hard.bin"
refused "may not replace" --merge "$work/clean.bin" "$work/edited.bin" "$work/clean.bin" \
    "$work/edited-hard.bin"
refused "may not replace" --merge "$work/clean.bin" "$work/edited.bin" "$work/clean.bin" \
    "$work/clean-link.bin"
# The export's own file names: a ROM named like one of them in the folder.
table=$(cd "$work/tables" && ls | head -n 1)
ln -s "$work/clean.bin" "$work/folder/$table"
before=$(state)
refused "would replace the ROM" --export-tables "$work/folder" "$work/folder/$table"
rm "$work/folder/$table"

# Names that are no UTF-8, as a file and as a folder.
before=$(state)
refused "not valid in the system's encoding" --create-patch "$bad_name" "$work/edited.bin" \
    "$work/out.bps"
refused "not valid in the system's encoding" --export-tables "$work/$(printf 't\377')" \
    "$work/clean.bin"
refused "not valid in the system's encoding" --import-tables "$work/$(printf 't\377')" \
    "$work/clean.bin"
refused "not valid in the system's encoding" --export-layout "$work/$(printf 't\377')" \
    "$work/clean.bin"

# A table file that is a FIFO or a link to /dev/zero is refused without a wait.
cp -r "$work/tables" "$work/odd"
rm "$work/odd/$table"
for odd in pipe zero-link; do
    ln -s "$work/$odd" "$work/odd/$table"
    before=$(state)
    refused "$table: is not a regular file" --import-tables "$work/odd" "$work/clean.bin"
    rm "$work/odd/$table"
done

# Each table's first row with every cell but the record number 20,000 characters long: the
# errors quote at most 80 of them.
cell=$(head -c 20000 /dev/zero | tr '\0' 'x')
for file in "$work"/tables/*.csv; do
    columns=$(($(head -n 1 "$file" | tr -cd , | wc -c) + 1))
    {
        head -n 1 "$file"
        printf '%s' "$(sed -n 2p "$file" | cut -d, -f1)"
        for ((n = 1; n < columns; n++)); do printf ',%s' "$cell"; done
        printf '\r\n'
    } >"$file.new"
    mv "$file.new" "$file"
done
before=$(state)
refused "Nothing was written" --import-tables "$work/tables" "$work/clean.bin"
grep -q 'x…"' "$work.err" || fail "no cell was quoted: $(head -c 2000 "$work.err")"
grep -Eq 'x{80}' "$work.err" && fail "a message quotes more than 80 characters of a cell"
echo "passed"
