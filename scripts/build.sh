#!/usr/bin/env bash
# Configures and builds Tandorn into build/ (Release with debug info): every
# target, or the ones named as arguments.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# A build folder made by another user (root, through sudo) cannot be updated.
if [ -e "$root/build" ] && [ ! -w "$root/build" ]; then
    echo "build: $root/build belongs to another user; remove it (sudo rm -r build) and start again" >&2
    exit 1
fi
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
cmake --build "$root/build" --parallel "$(nproc)" "${targets[@]}"
