#!/usr/bin/env bash
# Sets up the machine, checks the sources' formatting, builds Tandorn with its
# tests and benchmarks, and runs every test. The tests start (and stop) the
# sound server and the session bus they use themselves. The whole suite runs a
# second time in an AddressSanitizer + UndefinedBehaviorSanitizer build (use
# after free, overflows, undefined arithmetic), and the engine's tests a third
# time in a ThreadSanitizer build, where the audio callback races the analysis.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/format.sh" --check
"$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600

cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTANDORN_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build "$root/build-asan" --parallel "$(nproc)"
(cd "$root/build-asan" &&
    ASAN_OPTIONS="detect_leaks=0 abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1" \
        ctest --output-on-failure --parallel "$(nproc)" --timeout 900)

cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTANDORN_ONLY_ENGINE_TESTS=ON -DTANDORN_BENCH=OFF -DCMAKE_CXX_FLAGS=-fsanitize=thread >/dev/null
cmake --build "$root/build-tsan" --parallel "$(nproc)"
cd "$root/build-tsan"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest -L engine --output-on-failure --timeout 600
