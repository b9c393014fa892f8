"""Tandorn's CPU and log lines while a player floods the bus (not a test).

    TANDORN_PROGRAM=build/Tandorn/app/tandorn \
    BURZA_PROGRAM=build/tests/mpris/tandorn-burza-odtwarzacza \
    python3 bench/player_storm_cpu.py [seconds, default 20] [cover file]

On a private desktop (tests/desktop/pulpit.py, PulseAudio) with mpv playing a
generated file for the wave, a test player takes the music role and behaves
as an ordinary player (a status signal a second, a new track every 30 s),
then changes its track 200 times a second, then leaves the bus and comes back
10 times a second. For each: Tandorn's CPU (share of one core, from /proc),
the player's own, and the log lines Tandorn wrote per minute. With a cover
file, every track points at it (the reader loads it for each new track).
"""

import json
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "desktop"))

from pulpit import Pulpit, czas_procesora  # noqa: E402

PROGRAM = os.environ.get("TANDORN_PROGRAM", "tandorn")
BURZA = os.environ.get("BURZA_PROGRAM", "tandorn-burza-odtwarzacza")

PRZYPADKI = [
    ("ordinary player", ["zwykly"]),
    ("metadata storm 200/s", ["burza", "200"]),
    ("name flapping 10/s", ["znikanie", "10"]),
]


def linie_dziennika(pulpit):
    try:
        with open(os.path.join(pulpit.katalog, "tandorn.log"), "rb") as plik:
            return plik.read().count(b"\n")
    except FileNotFoundError:
        return 0


def zmierz(sekundy, okladka):
    pulpit = Pulpit().start()
    wiersze = []
    try:
        katalog = os.path.join(pulpit.env["XDG_CONFIG_HOME"], "Tandorn")
        os.makedirs(katalog, exist_ok=True)
        with open(os.path.join(katalog, "ustawienia.json"), "w") as plik:
            json.dump({"powitanieZakonczone": True, "widoczny": True}, plik)
        pulpit.uruchom_mpv(pulpit.przygotuj_utwor(sekundy=int(4 * sekundy) + 60))
        tandorn = pulpit.uruchom("tandorn", [PROGRAM])
        time.sleep(3)
        for opis, argumenty in PRZYPADKI:
            gracz = pulpit.uruchom("gracz", [BURZA] + argumenty + ([okladka] if okladka else []))
            time.sleep(2)
            linie = linie_dziennika(pulpit)
            przed = czas_procesora(tandorn.pid), czas_procesora(gracz.pid)
            start = time.monotonic()
            time.sleep(sekundy)
            czas = time.monotonic() - start
            po = czas_procesora(tandorn.pid), czas_procesora(gracz.pid)
            na_minute = (linie_dziennika(pulpit) - linie) * 60 / czas
            wiersze.append("%-22s Tandorn %6.1f %%   player %5.1f %%   log %6.0f lines/min" %
                           (opis, 100 * (po[0] - przed[0]) / czas, 100 * (po[1] - przed[1]) / czas,
                            na_minute))
            pulpit.zakoncz(gracz)
            time.sleep(2)
    finally:
        pulpit.stop()
    return wiersze


def main():
    sekundy = float(sys.argv[1]) if len(sys.argv) > 1 else 20.0
    okladka = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else ""
    wiersze = zmierz(sekundy, okladka)
    print("over %.0f s each; CPU as %% of one core%s" %
          (sekundy, "; cover " + okladka if okladka else ""))
    for w in wiersze:
        print(w)


if __name__ == "__main__":
    main()
