#!/bin/sh
# Whole-process figures of the equalizer's sound path on a sound server of the
# test's own (PulseAudio, then PipeWire): ten stalls of 0.15, 0.5, 2 and 5 s of
# the server and of the sound loop each, and a ten-minute session with the clocks
# together (the rate the default sink plays the source at, the controller's
# rate and the queue against its target).
# Run from the build folder: sh ../bench/equalizer_figures.sh
set -e
program=tests/pulse/test_pulse_sesja
for serwer in pulseaudio pipewire; do
    echo "== $serwer"
    TANDORN_TEST_SERWER_DZWIEKU=$serwer TANDORN_PROBY_PRZESTOJU=10 \
        $program --gtest_filter='*PrzestojKorektoraTest*' | grep -E 'pomiar|FAILED' || true
    TANDORN_TEST_SERWER_DZWIEKU=$serwer $program --gtest_also_run_disabled_tests \
        --gtest_filter='*DziesiecMinutBezDryfu' | grep -E 'pomiar|FAILED' || true
done
