"""Lag from the sound to the wave on the screen (not a test).

    TANDORN_PROGRAM=build/Tandorn/app/tandorn TANDORN_UKLAD=build/tests/desktop/tandorn-uklad \
    TANDORN_PIKSELE=build/bench/zmiana_pikseli python3 bench/wave_lag.py [tries, default 25]

On a private desktop (tests/desktop/pulpit.py) Tandorn shows its widget with the
"wave" style while mpv plays silence. Each try waits for the wave to lie still, then
plays a 1 kHz tone into the default sink. The moment the tone reaches the sink
is taken from an independent recording of the sink's monitor (parec with a
2 ms latency): the tone's first sample is dated on the sink's clock, the line
through the earliest arrival of any sample against its number; the moment the wave changes on the screen from a tool that reads
a strip of the wave back from the X server every 2 ms (bench/zmiana_pikseli.cpp)
until it differs. Prints the median and the maximum of the differences.
Both clocks are CLOCK_MONOTONIC. The earliest arrival still carries the
recording's least latency, so the figures err on the low side by that much.
"""

import os
import statistics
import struct
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "desktop"))

from ekran import okna_procesu, wlasciwosc_okna  # noqa: E402
from pulpit import Pulpit, czekaj  # noqa: E402
from przebieg import uklad  # noqa: E402

PROGRAM = os.environ.get("TANDORN_PROGRAM", "tandorn")
PIKSELE = os.environ.get("TANDORN_PIKSELE", "zmiana_pikseli")
CZESTOTLIWOSC = 48000
PROG_DZWIEKU = 600  # of 32767: the tone is at about 8000, the null sink's silence at 0


class Nasluch(threading.Thread):
    """Reads the default sink's monitor and notes when sound starts after a mark."""

    def __init__(self, env):
        super().__init__(daemon=True)
        self.proces = subprocess.Popen(
            ["parec", "--device=glosniki.monitor", "--raw", "--format=s16le", "--channels=1",
             "--rate=%d" % CZESTOTLIWOSC, "--latency-msec=2"],
            env=env, stdout=subprocess.PIPE, bufsize=0)
        self.znacznik = None
        self.poczatek = None
        self.probki = 0
        self.zero = float("inf")
        self.blokada = threading.Lock()

    def run(self):
        wejscie = self.proces.stdout
        while True:
            dane = wejscie.read(4096)
            t = time.monotonic()
            if not dane:
                return
            n = len(dane) // 2
            with self.blokada:
                przed = self.probki
                self.probki += n
                # The sink's clock: the earliest any sample came, against its number.
                self.zero = min(self.zero, t - self.probki / CZESTOTLIWOSC)
                if self.znacznik is None or self.poczatek is not None or t < self.znacznik:
                    continue
                probki = struct.unpack("<%dh" % n, dane[:2 * n])
                for i, p in enumerate(probki):
                    if abs(p) > PROG_DZWIEKU:
                        self.poczatek = self.zero + (przed + i) / CZESTOTLIWOSC
                        break

    def oznacz(self):
        with self.blokada:
            self.znacznik = time.monotonic()
            self.poczatek = None

    def zatrzymaj(self):
        self.proces.terminate()
        self.proces.wait(5)


def widzet(pulpit, tandorn):
    for okno, g in okna_procesu(pulpit, tandorn.pid).items():
        if "UTILITY" in wlasciwosc_okna(pulpit, okno, "_NET_WM_WINDOW_TYPE"):
            return g
    return None


def main():
    proby = int(sys.argv[1]) if len(sys.argv) > 1 else 25
    pulpit = Pulpit().start()
    try:
        katalog = os.path.join(pulpit.env["XDG_CONFIG_HOME"], "Tandorn")
        os.makedirs(katalog, exist_ok=True)
        with open(os.path.join(katalog, "ustawienia.json"), "w") as plik:
            plik.write('{"powitanieZakonczone": true, "widoczny": true, "styl": "wave", '
                       '"pasek.styl": "none", "przygaszanie": "nigdy"}')
        ton = os.path.join(pulpit.katalog, "ton.wav")
        subprocess.run(["sox", "-n", "-r", str(CZESTOTLIWOSC), "-c", "2", ton, "synth", "0.5",
                        "sine", "1000", "vol", "0.25"], check=True, env=pulpit.env)
        # A player playing silence: the widget shows its wave while a player plays.
        cisza = os.path.join(pulpit.katalog, "cisza.wav")
        subprocess.run(["sox", "-n", "-r", str(CZESTOTLIWOSC), "-c", "2", cisza, "trim", "0",
                        "900"], check=True, env=pulpit.env)
        pulpit.uruchom_mpv(cisza)
        time.sleep(2)
        tandorn = pulpit.uruchom("tandorn", [PROGRAM])
        g = czekaj(lambda: widzet(pulpit, tandorn), limit=15)
        if not g:
            raise RuntimeError("no widget window")
        pulpit.xdotool("mousemove", 5, 5)
        el, _ = uklad(g[2], g[3])
        fx, fy, fw, fh = el["fala"]
        # A strip just above the wave's centre line, all across: a tone raises it there.
        pasek = (int(g[0] + fx + 2), int(g[1] + fy + fh / 2 - 6), int(fw - 4), 4)
        nasluch = Nasluch(pulpit.env)
        nasluch.start()
        time.sleep(3)
        opoznienia = []
        odczyty = []
        for _ in range(proby):
            time.sleep(1.5)  # the wave falls back to its silent line
            podglad = subprocess.Popen([PIKSELE] + [str(v) for v in pasek] + ["2.0", "3", "2"],
                                       env=pulpit.env, stdout=subprocess.PIPE, text=True)
            if podglad.stdout.readline().strip() != "ready":
                raise RuntimeError("the pixel reader did not start")
            nasluch.oznacz()
            graj = subprocess.Popen(["paplay", "--device=glosniki", ton], env=pulpit.env)
            wynik = podglad.stdout.readline().split()
            podglad.wait(5)
            graj.wait(5)
            poczatek = nasluch.poczatek
            if not wynik or wynik[0] == "none" or poczatek is None:
                print("  try missed (screen %s, sound %s)" % (wynik, poczatek), flush=True)
                continue
            opoznienie = (float(wynik[0]) - poczatek) * 1000
            if opoznienie < 0:
                # The strip changed before the tone: the wave had not settled.
                print("  try dropped: the screen changed %.0f ms before the tone" % -opoznienie,
                      flush=True)
                continue
            odczyty.append(float(wynik[1]))
            opoznienia.append(opoznienie)
        nasluch.zatrzymaj()
        if not opoznienia:
            print("no lag measured")
            return
        print("sound-to-screen lag (tone at the sink's monitor -> wave strip changes on the "
              "X server), ms over %d tries: median %.1f, max %.1f, min %.1f; screen read "
              "%.0f times a second" % (len(opoznienia), statistics.median(opoznienia),
                                       max(opoznienia), min(opoznienia),
                                       statistics.median(odczyty)))
        print("  all: " + " ".join("%.0f" % v for v in opoznienia))
    finally:
        pulpit.stop()


if __name__ == "__main__":
    main()
