#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need, only when one is
# missing. Runs apt-get as root, else through sudo; apt-get update runs once before the first
# install so that a fresh machine has package lists. Arguments name further packages (./fuzz.sh
# adds clang and its libFuzzer). Then the layout tests' npm packages (the Kaitai Struct compiler
# and runtime, tests/layout/package-lock.json) are installed with `npm ci` when they are missing
# or the lock file has changed since.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libgl-dev zlib1g-dev
    libqt6svg6 libdivsufsort-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-format
)
# The layout tests run node and npm. Debian's packages are installed only where the command is
# missing: a node from elsewhere may bring its own npm, which Debian's would conflict with.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
install_npm_packages() {
    local folder=tests/layout
    if [ ! -f "$folder/node_modules/.package-lock.json" ] ||
        [ "$folder/package-lock.json" -nt "$folder/node_modules/.package-lock.json" ]; then
        echo "Installing the npm packages of $folder"
        (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error)
    fi
}

if [ ${#missing[@]} -eq 0 ]; then
    install_npm_packages
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
else
    echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
install_npm_packages
