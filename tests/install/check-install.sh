#!/usr/bin/env bash
# Installs a build folder into a temporary prefix and checks that exactly the expected files
# landed, each a copy of its source, and that the desktop entries name the installed programs
# and icons. The entries and the AppStream metadata are validated by desktop-file-validate and
# appstreamcli when those are present; without them that part is skipped with a note.
# Usage: check-install.sh CMAKE BUILD_DIR SOURCE_DIR
set -euo pipefail
cmake=$1 build=$2 source=$3

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

failed=0
fail() { echo "FAILED: $*"; failed=1; }
# expect SOURCE INSTALLED: the installed file exists and holds the same bytes as its source.
expect() {
    if [ ! -f "$prefix/$2" ]; then fail "$2 was not installed"
    elif ! cmp -s "$1" "$prefix/$2"; then fail "$2 differs from $1"; fi
    expected+=("$2")
}

expected=()
for program in HalvardEdit Mirelle; do
    id=org.corvane.$program
    expected+=("bin/$program")
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not an installed program"
    expect "$source/packaging/$id.desktop" "share/applications/$id.desktop"
    expect "$source/packaging/$id.svg" "share/icons/hicolor/scalable/apps/$id.svg"
    expect "$source/packaging/$id.metainfo.xml" "share/metainfo/$id.metainfo.xml"
    entry=$prefix/share/applications/$id.desktop
    grep -qx "Exec=$program %f" "$entry" || fail "$id.desktop does not start bin/$program"
    grep -qx "Icon=$id" "$entry" || fail "$id.desktop does not name the icon $id"
done
for data in "$source"/halvard/Data/*.txt; do
    expect "$data" "share/halvardedit/Data/$(basename "$data")"
done
expect "$source/mirelle/mirelle.tbl" share/mirelle/mirelle.tbl
expect "$source/mirelle/mirelle-help.txt" share/mirelle/mirelle-help.txt

# Nothing else: no file the programs wrote into the build folder, no test or tool.
unexpected=$(comm -13 <(printf '%s\n' "${expected[@]}" | sort) \
                      <(cd "$prefix" && find . -type f -printf '%P\n' | sort))
[ -z "$unexpected" ] || fail "installed but not expected: $unexpected"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix"/share/applications/*.desktop || fail "desktop-file-validate"
else
    echo "desktop-file-validate not found (package desktop-file-utils): entries not validated"
fi
if command -v appstreamcli >/dev/null; then
    for metainfo in "$prefix"/share/metainfo/*.metainfo.xml; do
        appstreamcli validate --no-net "$metainfo" >/dev/null || fail "appstreamcli: $metainfo"
    done
else
    echo "appstreamcli not found (package appstream): metadata not validated"
fi

[ "$failed" -eq 0 ] && echo "Installed tree complete under a temporary prefix."
exit "$failed"
