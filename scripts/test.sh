#!/usr/bin/env bash
# Sets up the machine, builds Tandorn with its tests and benchmarks, and runs
# every test. The tests start (and stop) the sound server and the session bus
# they use themselves.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
