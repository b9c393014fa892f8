"""CPU and wake-ups of each of Tandorn's threads while it plays (not a test).

    TANDORN_PROGRAM=build/Tandorn/app/tandorn \
        python3 bench/thread_cpu.py [seconds per figure, default 15] [rounds, default 2]

On one private desktop (as bench/frame_cpu.py: Xvfb, openbox, xcompmgr,
trayer, PulseAudio, mpv playing), Tandorn plays with its widget and the tray
wave (c), then with the equalizer on as well (d). For each thread: its share
of one core (from /proc/.../schedstat, nanoseconds rather than clock ticks),
how often it was switched in (voluntary and involuntary context switches a
second: for the sound loop's thread, its wake-ups) and the time per switch.
TANDORN_PROGRAM_B, when set, names a second Tandorn measured in the same
rounds (an A/B of two builds on the same desktop).
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from frame_cpu import PROGRAMY, STANY, etykieta, pulpit_z_muzyka, zmierz_tandorn  # noqa: E402

# The tray wave's state and the equalizer's.
STANY_WATKOW = [s for s in STANY if s[0].startswith(("(c)", "(d)"))]


def watki(pid):
    """Name, run time (ns) and context switches of each thread, by thread id."""
    wynik = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        katalog = "/proc/%d/task/%s/" % (pid, tid)
        try:
            with open(katalog + "comm") as plik:
                nazwa = plik.read().strip()
            with open(katalog + "schedstat") as plik:
                czas = int(plik.read().split()[0])
            with open(katalog + "status") as plik:
                pola = dict(l.split(":", 1) for l in plik.read().splitlines() if ":" in l)
        except (FileNotFoundError, ProcessLookupError):
            continue
        przelaczenia = (int(pola["voluntary_ctxt_switches"]) +
                        int(pola["nonvoluntary_ctxt_switches"]))
        wynik[tid] = (nazwa, czas, przelaczenia)
    return wynik


def mierz_watki(proces, sekundy):
    """Each thread's name, % of one core, switches a second and µs per switch."""
    przed = watki(proces.pid)
    start = time.monotonic()
    time.sleep(sekundy)
    po = watki(proces.pid)
    czas = time.monotonic() - start
    wynik = []
    for tid, (nazwa, ns, przelaczenia) in po.items():
        if tid in przed:
            dns = ns - przed[tid][1]
            dp = przelaczenia - przed[tid][2]
            wynik.append((nazwa, 100 * dns / 1e9 / czas, dp / czas, dns / 1e3 / max(dp, 1)))
    return sorted(wynik, key=lambda w: -w[1])


def main():
    sekundy = float(sys.argv[1]) if len(sys.argv) > 1 else 15.0
    rundy = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    pulpit = pulpit_z_muzyka()
    wiersze = []
    try:
        for runda in range(1, rundy + 1):
            for opis, stan in STANY_WATKOW:
                for litera, program in PROGRAMY:
                    wiersze.append((runda, etykieta(opis, litera),
                                    zmierz_tandorn(pulpit, program, stan, sekundy, mierz_watki)))
    finally:
        pulpit.stop()
    print("over %.0f s each; %% of one core; the machine may be shared (figures are noisy, "
          "compare within a round)" % sekundy)
    for runda, opis, wynik in wiersze:
        print("%d %s: all threads %.2f %%" % (runda, opis, sum(w[1] for w in wynik)))
        for nazwa, udzial, na_sekunde, na_przelaczenie in wynik:
            if udzial >= 0.05:
                print("    %-18s %6.2f %%  %7.1f switches/s  %6.1f us each" % (
                    nazwa, udzial, na_sekunde, na_przelaczenie))


if __name__ == "__main__":
    main()
