#!/usr/bin/env bash
# Sets up the machine, builds Tandorn with its tests and benchmarks, and runs
# every test. The tests start (and stop) the sound server and the session bus
# they use themselves. The engine's tests run a second time in a
# ThreadSanitizer build, where the audio callback races the analysis.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600

cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTANDORN_ONLY_ENGINE_TESTS=ON -DTANDORN_BENCH=OFF -DCMAKE_CXX_FLAGS=-fsanitize=thread >/dev/null
cmake --build "$root/build-tsan" --parallel "$(nproc)"
cd "$root/build-tsan"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest -L engine --output-on-failure --timeout 600
