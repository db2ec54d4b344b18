#!/usr/bin/env bash
# Unzips the Windows zip into a fresh folder and runs both programs from there under Wine, with
# nothing but the zip to find their DLLs, plugins and files, on the demo images: the table
# export, IPS and BPS patches, the compare and the checksum update must give exactly the bytes
# the Linux build gives. (--version and --help are not compared: with no console window, as
# under Wine with the output piped, Qt shows them in a message box instead of printing them.)
#   usage: scripts/windows-check-zip.sh ZIP LINUX_BUILD_DIR
set -euo pipefail
zip=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
linux=$(cd "$2" && pwd)
export WINEPREFIX=${WINEPREFIX:-$(dirname "$zip")/wineprefix} WINEDEBUG=-all
unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$zip")
folder=$(echo "$work"/HalvardEdit-Mirelle-*-windows-x64)

failed=0
fail() {
    echo "FAILED: $*" >&2
    failed=1
}
# same WHAT LINUX_OUTPUT WINDOWS_OUTPUT: two files or folders with the same bytes.
same() {
    if diff -r "$2" "$3" >/dev/null; then echo "same bytes: $1"; else fail "$1 differs"; fi
}

for case in "HalvardEdit;halvard-demo.bin" "Mirelle;mirelle-demo.sfc"; do
    IFS=';' read -r program image <<<"$case"
    for system in linux windows; do
        mkdir -p "$work/$system"
        cp "$linux/demo/$image" "$work/$system/clean"
        cp "$linux/demo/$image" "$work/$system/edited"
        printf '\x5a\xa5' | dd of="$work/$system/edited" bs=1 seek=$((0x1A0040)) conv=notrunc 2>/dev/null
        cp "$work/$system/edited" "$work/$system/summed"
    done
    # run SYSTEM ARGS...: the program of that build, in that build's work folder.
    run() {
        local system=$1
        shift
        if [ "$system" = linux ]; then
            (cd "$work/linux" && "$linux/bin/$program" "$@")
        else
            (cd "$work/windows" && wine "$folder/$program.exe" "$@")
        fi
    }
    for system in linux windows; do
        run $system --export-tables tables clean >/dev/null || fail "$system $program: export"
        for patch in hack.ips hack.bps; do
            run $system --create-patch clean edited $patch >/dev/null ||
                fail "$system $program: $patch"
        done
        run $system --compare clean edited >"$work/$system/compare.csv" ||
            fail "$system $program: compare"
        run $system --update-checksum summed >/dev/null || fail "$system $program: checksum"
    done
    for file in tables hack.ips hack.bps compare.csv summed; do
        same "$program $file" "$work/linux/$file" "$work/windows/$file"
    done
    rm -rf "$work/linux" "$work/windows"
done
exit $failed
