"""CPU of Tandorn's frames against a plain Qt animation, on one private desktop (not a test).

    TANDORN_PROGRAM=build/Tandorn/app/tandorn \
    TANDORN_ANIMACJA=build/bench/animacja_odniesienia \
        python3 bench/frame_cpu.py [seconds per figure, default 20] [rounds, default 2]

On one desktop (tests/desktop/pulpit.py: Xvfb, openbox, xcompmgr, trayer,
PulseAudio, mpv playing), measures in turn, each round:
  the plain animation (bench/animacja_odniesienia.cpp: a translucent tool window
  520x180 repainting a 500x60 antialiased gradient path every 16 ms);
  Tandorn playing with its widget (b) in the "wave" and the "bars" style, the tray
  showing the icon; (c) the same plus the tray wave; (d) plus the equalizer.
Prints each process's CPU, the X server's and the compositor's (% of one core,
from /proc) and the ratios to the plain animation of the same round; over
several rounds, each state's median ratio and its range.
TANDORN_PROGRAM_B, when set, names a second Tandorn measured in the same rounds
(an A/B of two builds on the same desktop).
"""

import json
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "desktop"))

from pulpit import Pulpit, czekaj  # noqa: E402
from sound_cpu import pomiar  # noqa: E402

PROGRAMY = [("A", os.environ.get("TANDORN_PROGRAM", "tandorn"))]
if os.environ.get("TANDORN_PROGRAM_B"):
    PROGRAMY.append(("B", os.environ["TANDORN_PROGRAM_B"]))
ANIMACJA = os.environ.get("TANDORN_ANIMACJA", "animacja_odniesienia")

STANY = [
    ("(b) widget, wave", {"styl": "wave", "pasek.styl": "none"}),
    ("(b) widget, bars", {"styl": "bars", "pasek.styl": "none"}),
    ("(c) + tray wave", {"styl": "wave", "pasek.styl": "widzet"}),
    ("(d) + equalizer", {"styl": "wave", "pasek.styl": "widzet", "korektor": True,
                         "korektor.db": [0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0]}),
]


def pid(pulpit, nazwa):
    return [p.pid for n, p in pulpit.procesy if n == nazwa][0]


def pomiar_procesow(pulpit, proces, sekundy):
    """CPU share of one core of the process, the X server and the compositor."""
    return pomiar({"own": proces.pid, "X": pid(pulpit, "xvfb"), "comp": pid(pulpit, "xcompmgr")},
                  sekundy)


def zapisz_ustawienia(pulpit, stan):
    katalog = os.path.join(pulpit.env["XDG_CONFIG_HOME"], "Tandorn")
    os.makedirs(katalog, exist_ok=True)
    ustawienia = {"powitanieZakonczone": True, "widoczny": True, "korektor": False}
    ustawienia.update(stan)
    with open(os.path.join(katalog, "ustawienia.json"), "w") as plik:
        json.dump(ustawienia, plik)


def korektor_dziala(pulpit):
    return "Tandorn-" in (pulpit.pactl("list", "short", "sinks") or "")


def etykieta(opis, litera):
    """A state's name, with the build's letter when two are measured."""
    return opis if len(PROGRAMY) == 1 else "%s [%s]" % (opis, litera)


def pulpit_z_muzyka():
    """The private desktop with its tray and mpv playing a long track."""
    pulpit = Pulpit().start()
    try:
        pulpit.uruchom_tray()
        pulpit.uruchom_mpv(pulpit.przygotuj_utwor(sekundy=600))
        czekaj(lambda: (pulpit.pactl("list", "short", "sink-inputs") or "").strip(), limit=10)
        time.sleep(2)
    except BaseException:
        pulpit.stop()
        raise
    return pulpit


def zmierz(pulpit, nazwa, argumenty, sekundy, czekaj_na=None, mierz=None):
    """Starts a process, lets it settle, measures it for `sekundy` with
    mierz(proces, sekundy) (by default its, the X server's and the
    compositor's CPU) and ends it."""
    proces = pulpit.uruchom(nazwa, argumenty)
    if czekaj_na is not None and not czekaj(czekaj_na, limit=15):
        print("  %s: the equalizer did not start" % nazwa, flush=True)
    time.sleep(4)
    if mierz is None:
        wynik = pomiar_procesow(pulpit, proces, sekundy)
    else:
        wynik = mierz(proces, sekundy)
    pulpit.zakoncz(proces)
    time.sleep(1.5)
    return wynik


def zmierz_tandorn(pulpit, program, stan, sekundy, mierz=None):
    """Tandorn started in `stan` (waited for its equalizer when it has one)."""
    zapisz_ustawienia(pulpit, stan)
    return zmierz(pulpit, "tandorn", [program], sekundy,
                  (lambda: korektor_dziala(pulpit)) if stan.get("korektor") else None, mierz)


def stosunki(w, a):
    """Tandorn's own CPU and the X server's with the compositor's, each as a
    ratio to the plain animation's of the same round."""
    return w["own"] / a["own"], (w["X"] + w["comp"]) / (a["X"] + a["comp"])


def main():
    sekundy = float(sys.argv[1]) if len(sys.argv) > 1 else 20.0
    rundy = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    pulpit = pulpit_z_muzyka()
    wiersze = []
    try:
        for runda in range(1, rundy + 1):
            wzor = zmierz(pulpit, "animacja", [ANIMACJA], sekundy)
            wiersze.append((runda, "plain Qt animation", wzor, wzor))
            for opis, stan in STANY:
                for litera, program in PROGRAMY:
                    wynik = zmierz_tandorn(pulpit, program, stan, sekundy)
                    wiersze.append((runda, etykieta(opis, litera), wynik, wzor))
    finally:
        pulpit.stop()
    print("over %.0f s each; CPU as %% of one core; the machine may be shared (figures are "
          "noisy, compare within a round)" % sekundy)
    print("%-5s %-26s %7s %7s %7s   %-6s %-6s" % ("round", "", "own", "X", "comp",
                                                  "own/a", "X+c/a"))
    for runda, opis, w, a in wiersze:
        print("%-5d %-26s %7.2f %7.2f %7.2f   %5.2fx %5.2fx" % (
            (runda, opis, w["own"], w["X"], w["comp"]) + stosunki(w, a)))
    if rundy > 1:
        # One start of the equalizer state may cost several times another
        # (the machine's charge for the sound thread's wake-ups varies from
        # start to start): the median over the rounds is the figure to
        # compare, the range shows the spread.
        print("median over %d rounds (range)" % rundy)
        for opis in dict.fromkeys(o for _, o, w, a in wiersze if w is not a):
            pary = [stosunki(w, a) for _, o, w, a in wiersze if o == opis]
            wlasny = sorted(p[0] for p in pary)
            obcy = sorted(p[1] for p in pary)
            print("      %-26s %5.2fx (%.2f-%.2f)   X+c %5.2fx (%.2f-%.2f)" % (
                opis, statistics.median(wlasny), wlasny[0], wlasny[-1],
                statistics.median(obcy), obcy[0], obcy[-1]))


if __name__ == "__main__":
    main()
