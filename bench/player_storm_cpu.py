"""Tandorn's CPU and log lines while a player floods the bus (not a test).

    TANDORN_PROGRAM=build/Tandorn/app/tandorn \
    BURZA_PROGRAM=build/tests/mpris/tandorn-burza-odtwarzacza \
    python3 bench/player_storm_cpu.py [seconds, default 20] [cover file | --cover-mib N]

On a private desktop (tests/desktop/pulpit.py, PulseAudio) with mpv playing a
generated file for the wave, a test player takes the music role and behaves
as an ordinary player (a status signal a second, a new track every 30 s),
then changes its track 200 times a second, then leaves the bus and comes back
10 times a second. For each: Tandorn's CPU (share of one core, from /proc),
the player's own, the session bus daemon's and the log lines Tandorn wrote per
minute. With a cover file, every track points at it; --cover-mib N makes one:
a PNG of noise of about N MiB (it does not compress, so every byte is read and
decoded).
"""

import json
import os
import random
import struct
import sys
import tempfile
import time
import zlib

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


def okladka_szumu(mib):
    """A PNG of random RGB pixels of about `mib` MiB (under the reader's cap)."""
    szerokosc = 2048
    wysokosc = max(1, int(mib * 2**20 * 0.995) // (3 * szerokosc))
    losowe = random.Random(31)
    wiersze = b"".join(b"\0" + losowe.randbytes(3 * szerokosc) for _ in range(wysokosc))

    def kawalek(rodzaj, dane):
        return (struct.pack(">I", len(dane)) + rodzaj + dane +
                struct.pack(">I", zlib.crc32(rodzaj + dane) & 0xFFFFFFFF))

    plik = tempfile.NamedTemporaryFile(prefix="tandorn-okladka-", suffix=".png", delete=False)
    with plik:
        plik.write(b"\x89PNG\r\n\x1a\n")
        plik.write(kawalek(b"IHDR", struct.pack(">IIBBBBB", szerokosc, wysokosc, 8, 2, 0, 0, 0)))
        plik.write(kawalek(b"IDAT", zlib.compress(wiersze, 1)))
        plik.write(kawalek(b"IEND", b""))
    return plik.name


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
        bus = next(p for (n, p) in pulpit.procesy if n == "dbus")
        time.sleep(3)
        for opis, argumenty in PRZYPADKI:
            gracz = pulpit.uruchom("gracz", [BURZA] + argumenty + ([okladka] if okladka else []))
            time.sleep(2)
            linie = linie_dziennika(pulpit)
            przed = [czas_procesora(p.pid) for p in (tandorn, gracz, bus)]
            start = time.monotonic()
            time.sleep(sekundy)
            czas = time.monotonic() - start
            po = [czas_procesora(p.pid) for p in (tandorn, gracz, bus)]
            na_minute = (linie_dziennika(pulpit) - linie) * 60 / czas
            udzialy = [100 * (a - b) / czas for a, b in zip(po, przed)]
            wiersze.append("%-22s Tandorn %6.1f %%   player %5.1f %%   bus %5.1f %%   "
                           "log %6.0f lines/min" % (opis, *udzialy, na_minute))
            pulpit.zakoncz(gracz)
            time.sleep(2)
    finally:
        pulpit.stop()
    return wiersze


def main():
    sekundy = float(sys.argv[1]) if len(sys.argv) > 1 else 20.0
    zrobiona = len(sys.argv) > 3 and sys.argv[2] == "--cover-mib"
    okladka = okladka_szumu(float(sys.argv[3])) if zrobiona else (
        os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else "")
    try:
        opis = "; cover of %.1f MiB" % (os.path.getsize(okladka) / 2**20) if okladka else ""
        wiersze = zmierz(sekundy, okladka)
    finally:
        if zrobiona:
            os.unlink(okladka)
    print("over %.0f s each; CPU as %% of one core%s" % (sekundy, opis))
    for w in wiersze:
        print(w)


if __name__ == "__main__":
    main()
