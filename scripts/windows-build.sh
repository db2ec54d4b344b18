#!/usr/bin/env bash
# Cross-compiles both programs and every test program for 64-bit Windows with mingw-w64, runs
# the tests under Wine on Qt's offscreen platform (no display needed) and writes
# build/windows/HalvardEdit-Mirelle-<version>-windows-x64.zip.
#
# The kit (Qt, zlib, libdivsufsort and GoogleTest built for Windows) comes from
# ROMEDIT_WINDOWS_SDK, an archive or an unpacked folder, else from
# ../shared/windows/windows-sdk.tar.xz. scripts/build-windows-sdk.sh makes one.
# Arguments go to ctest (for example -R Item). SKIP_TESTS=1 builds and packs only.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine wine64

out=$source_dir/build/windows
build=$out/build
mkdir -p "$out"

# The kit: a folder is used where it is; an archive is unpacked into build/windows once, and
# again when the archive changes.
kit=${ROMEDIT_WINDOWS_SDK:-$source_dir/../shared/windows/windows-sdk.tar.xz}
if [ -d "$kit" ]; then
    sdk=$(cd "$kit" && pwd)
elif [ -f "$kit" ]; then
    sdk=$out/windows-sdk
    if [ ! -f "$sdk/.unpacked" ] || [ "$kit" -nt "$sdk/.unpacked" ]; then
        echo "Unpacking the Windows kit $kit"
        rm -rf "$sdk"
        tar -C "$out" -xJf "$kit"
        touch "$sdk/.unpacked"
    fi
else
    cat >&2 <<EOF
No Windows kit was found at $kit.
Make one from Debian's source packages (slow: hours on two cores) with
    scripts/build-windows-sdk.sh /some/folder
and point ROMEDIT_WINDOWS_SDK at /some/folder/windows-sdk.tar.xz.
EOF
    exit 1
fi

# Every Windows program, at build time (the demo images) and in the tests, runs through this
# wrapper: its own Wine prefix, the kit's DLLs and plugins, no Wine chatter.
export WINEPREFIX=$out/wineprefix WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Making the Wine prefix $WINEPREFIX"
    wineboot --init >/dev/null 2>&1 || true
    wineserver --wait || true
fi
runner=$out/wine-run
cat >"$runner" <<EOF
#!/bin/sh
# Runs a Windows program of this build under Wine (written by scripts/windows-build.sh).
export WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all WINEPATH='Z:$sdk/bin' QT_PLUGIN_PATH='Z:$sdk/plugins'
exec wine "\$@"
EOF
chmod +x "$runner"

launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR=$source_dir CCACHE_NOHASHDIR=1
fi
# The kit's pkg-config files, with their prefix taken from where the kit lies now.
export PKG_CONFIG_LIBDIR=$sdk/lib/pkgconfig
cmake -S . -B "$build" -G Ninja "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$sdk/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$runner" -DPKG_CONFIG_ARGN=--define-prefix \
    -DROMEDIT_WERROR=ON >/dev/null
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
cmake --build "$build" -j"$jobs"

# A failed test fails the script, after the zip is written and checked.
status=0
if [ "${SKIP_TESTS:-0}" != 1 ]; then
    # Now and then Wine fails to start a process at all (it ends at once, with no output); such a
    # test runs once more, and a test that fails twice fails the run.
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$jobs" \
        --repeat until-pass:2 "$@" || status=$?
fi

# The zip: both programs with every DLL they load (found by walking their imports through the
# kit), the Qt plugins they load, HalvardEdit's Data folder, Mirelle's table file and user guide, and the
# licence texts of what is shipped. Unzipped anywhere, the programs find all of it beside
# themselves.
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION \(.*\))$/\1/p' packaging/CMakeLists.txt)
name=HalvardEdit-Mirelle-$version-windows-x64
stage=$out/$name
rm -rf "$stage" "$out/$name.zip"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/Data" "$stage/licences"
cp "$build/bin/HalvardEdit.exe" "$build/bin/Mirelle.exe" "$stage/"
cp "$sdk/plugins/platforms/qwindows.dll" "$sdk/plugins/platforms/qoffscreen.dll" "$stage/platforms/"
cp "$sdk/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
pending=("$stage"/*.exe "$stage"/platforms/*.dll "$stage"/styles/*.dll)
while [ ${#pending[@]} -gt 0 ]; do
    file=${pending[0]}
    pending=("${pending[@]:1}")
    for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
        if [ -f "$sdk/bin/$dll" ] && [ ! -f "$stage/$dll" ]; then
            cp "$sdk/bin/$dll" "$stage/"
            pending+=("$stage/$dll")
        fi
    done
done
cp halvard/Data/*.txt "$stage/Data/"
cp mirelle/mirelle.tbl mirelle/mirelle-help.txt "$stage/"
# Debian's copyright files of the shipped libraries and the licences they name.
for package in libqt6core6 libqt6charts6 gcc-mingw-w64-base mingw-w64-common zlib1g libdivsufsort3; do
    cp "/usr/share/doc/$package/copyright" "$stage/licences/$package.txt"
done
for licence in LGPL-3 GPL-3 GPL-2; do
    cp "/usr/share/common-licenses/$licence" "$stage/licences/$licence.txt"
done
(cd "$out" && cmake -E tar cf "$name.zip" --format=zip "$name")
echo "Written: $out/$name.zip"

# The unzipped programs under Wine against the Linux build, when there is one (./test.sh).
if [ -x build/test/bin/HalvardEdit ] && [ -x build/test/bin/Mirelle ]; then
    scripts/windows-check-zip.sh "$out/$name.zip" build/test || status=1
else
    echo "No Linux build in build/test: the zip's programs were not compared with it."
fi
exit $status
