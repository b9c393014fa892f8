#!/usr/bin/env bash
# Sets up the machine, checks the sources' formatting, builds Tandorn with its
# tests and benchmarks, and runs every test. The tests start (and stop) the
# sound server and the session bus they use themselves.
#
# Every test runs once, where it finds the most:
# - in the AddressSanitizer + UndefinedBehaviorSanitizer build (use after
#   free, overflows, undefined arithmetic): all of them but those labelled
#   `realtime` (they time the sound as it plays, which the sanitizers'
#   slowdown only disturbs) and `desktop` (the whole program on a private
#   desktop, whose code the other tests run piece by piece);
# - in the plain build: those labelled `realtime`, `desktop` and `plain`
#   (allocation counters, which count less under the sanitizers);
# - the engine's tests once more in a ThreadSanitizer build, where the audio
#   callback races the analysis.
# The plain build makes only the application, the benchmarks and the test
# programs that run there; the sanitizer build compiles every test program
# (warnings are errors there too).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
start=$SECONDS
phase_start=$SECONDS
phase() {
    echo "test: $1 took $((SECONDS - phase_start)) s ($((SECONDS - start)) s so far)"
    phase_start=$SECONDS
}

"$root/scripts/setup.sh"
"$root/scripts/format.sh" --check
phase "setup"

"$root/scripts/build.sh" tandorn_plain
phase "build"

# -O1 with line tables: builds faster than -O2 -g and still gives every
# report its source lines.
sanitizers="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTANDORN_BENCH=OFF "${launcher[@]}" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
    "-DCMAKE_CXX_FLAGS=$sanitizers" "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTANDORN_ONLY_ENGINE_TESTS=ON -DTANDORN_BENCH=OFF "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS=-fsanitize=thread >/dev/null

# The desktop run goes beside the sanitizer builds: it waits for what it
# drives rather than timing it. Its output follows once it ends.
status=0
(cd "$root/build" && ctest -L desktop --output-on-failure --timeout 900) \
    >"$root/build/desktop.log" 2>&1 &
desktop=$!
# The small engine-only build fills the big one's idle moments (its links).
cmake --build "$root/build-tsan" --parallel "$jobs" >"$root/build-tsan/build.log" 2>&1 &
tsan=$!
cmake --build "$root/build-asan" --parallel "$jobs" || status=1
wait "$tsan" || { cat "$root/build-tsan/build.log"; status=1; }
(cd "$root/build" && ctest -L plain --output-on-failure --parallel "$jobs" --timeout 600) || status=1
phase "sanitizer builds, plain tests"

if [ "$status" -eq 0 ]; then
    # The ThreadSanitizer tests (two programs, one after the other) run beside
    # the AddressSanitizer ones; their output follows.
    (cd "$root/build-tsan" &&
        TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
            ctest -L engine --output-on-failure --timeout 600) >"$root/build-tsan/test.sh.log" 2>&1 &
    tsan=$!
    (cd "$root/build-asan" &&
        ASAN_OPTIONS="detect_leaks=0 abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1" \
            ctest -LE 'realtime|desktop' --output-on-failure --parallel "$jobs" --timeout 900) ||
        status=1
    wait "$tsan" || status=1
    cat "$root/build-tsan/test.sh.log"
fi
wait "$desktop" || status=1
cat "$root/build/desktop.log"
phase "sanitizer tests, desktop run"

# Last, with nothing beside them (a build or other tests on the machine put
# gaps of tens of ms into the sound, which are the machine's, not the code's).
if [ "$status" -eq 0 ]; then
    (cd "$root/build" && ctest -L realtime --output-on-failure --timeout 900) || status=1
    phase "timed sound tests"
fi
exit "$status"
