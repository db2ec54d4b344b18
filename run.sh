#!/usr/bin/env bash
# ./run.sh [HalvardEdit|Mirelle] [ROM]
# Installs what is missing, builds (Release) and starts a program. Without a ROM it opens the
# demo image the build writes, so there is something to look at at once.
set -euo pipefail
cd "$(dirname "$0")"

program=${1:-HalvardEdit}
case "$program" in
HalvardEdit | Mirelle) ;;
*)
    echo "usage: ./run.sh [HalvardEdit|Mirelle] [ROM]" >&2
    exit 2
    ;;
esac

scripts/install-deps.sh
build_dir=build/release
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DROMEDIT_BENCH=ON >/dev/null
cmake --build "$build_dir" -j"$(nproc)"

if [ $# -ge 2 ]; then
    rom=$(realpath -- "$2")
elif [ "$program" = HalvardEdit ]; then
    rom=$PWD/$build_dir/demo/halvard-demo.bin
else
    rom=$PWD/$build_dir/demo/mirelle-demo.sfc
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found: $program is a desktop program and needs one." >&2
    echo "On a machine without a screen, run it under a virtual X server:" >&2
    echo "    xvfb-run -a ./run.sh $*" >&2
    echo "(xvfb-run comes with Debian's xvfb package: apt-get install xvfb xauth)" >&2
    exit 1
fi

exec "$build_dir/bin/$program" "$rom"
