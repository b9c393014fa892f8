"""CPU and memory figures of Tandorn on a private desktop (not a test).

    TANDORN_PROGRAM=build/Tandorn/app/tandorn TANDORN_UKLAD=build/tests/desktop/tandorn-uklad \
        python3 bench/desktop_figures.py [seconds per figure, default 60]

Prints, for each state, Tandorn's CPU share of one core and resident memory
(from /proc) and the sound server's CPU share beside it; then the
sound-to-picture lag: mpv is told to play over MPRIS and the wave's rectangle
on the screen is cut again and again until it changes.
"""

import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "desktop"))

from ekran import odtwarzacz_mpris, okna_procesu, polecenie_mpris, wlasciwosc_okna, wytnij  # noqa
from pulpit import Pulpit, czas_procesora, czekaj, pamiec_rezydentna  # noqa: E402
from przebieg import uklad  # noqa: E402

PROGRAM = os.environ.get("TANDORN_PROGRAM", "tandorn")


def procesy(pulpit, nazwa):
    return [p for n, p in pulpit.procesy if n == nazwa][0]


def pomiar(pulpit, tandorn, sekundy):
    serwer = procesy(pulpit, "pulseaudio")
    t0, s0 = czas_procesora(tandorn.pid), czas_procesora(serwer.pid)
    start = time.monotonic()
    pamiec = 0.0
    while time.monotonic() - start < sekundy:
        time.sleep(1)
        pamiec = max(pamiec, pamiec_rezydentna(tandorn.pid))
    czas = time.monotonic() - start
    return (100 * (czas_procesora(tandorn.pid) - t0) / czas, pamiec,
            100 * (czas_procesora(serwer.pid) - s0) / czas)


def widzet(pulpit, tandorn):
    for okno, g in okna_procesu(pulpit, tandorn.pid).items():
        if "UTILITY" in wlasciwosc_okna(pulpit, okno, "_NET_WM_WINDOW_TYPE"):
            return g
    return None


def popover(pulpit, tandorn):
    for okno, g in okna_procesu(pulpit, tandorn.pid).items():
        typ = wlasciwosc_okna(pulpit, okno, "_NET_WM_WINDOW_TYPE")
        if "OVERRIDE" in typ and "UTILITY" not in typ and g[2] > 200:
            return g
    return None


def klik(pulpit, x, y, przycisk=1):
    pulpit.xdotool("mousemove", "--sync", int(x), int(y))
    time.sleep(0.2)
    pulpit.xdotool("click", przycisk)
    time.sleep(0.5)


def przycisk(pulpit, g, nazwa):
    el, _ = uklad(g[2], g[3])
    x, y, w, h = el[nazwa]
    klik(pulpit, g[0] + x + w / 2, g[1] + y + h / 2)


def main():
    sekundy = float(sys.argv[1]) if len(sys.argv) > 1 else 60.0
    pulpit = Pulpit().start()
    try:
        pulpit.uruchom_tray()
        tandorn = pulpit.uruchom("tandorn", [PROGRAM])
        time.sleep(3)
        pulpit.xdotool("key", "Return")
        g = czekaj(lambda: widzet(pulpit, tandorn), limit=5)
        time.sleep(2)
        wyniki = []
        wyniki.append(("(a) idle, no player",) + pomiar(pulpit, tandorn, sekundy))

        mpv = pulpit.uruchom_mpv(pulpit.przygotuj_utwor(sekundy=int(4 * sekundy) + 60))
        mpris = czekaj(lambda: odtwarzacz_mpris(pulpit.env), limit=15)
        time.sleep(3)
        g = widzet(pulpit, tandorn)
        pulpit.xdotool("mousemove", "--sync", g[0] + g[2] // 2, g[1] + g[3] // 2)
        time.sleep(0.5)
        przycisk(pulpit, g, "wyglad")
        p = czekaj(lambda: popover(pulpit, tandorn), limit=3)
        klik(pulpit, p[0] + 260, p[1] + 48)  # the "Bars" tile
        klik(pulpit, 200, 200)
        # The tray item shows the icon: the widget menu's Tray Item > Icon.
        el, _ = uklad(g[2], g[3])
        g = widzet(pulpit, tandorn)
        klik(pulpit, g[0] + el["tytul"][0] + 20, g[1] + el["tytul"][1] + 8, 3)
        for klawisz in ["Down"] * 5 + ["Right", "Down", "Down", "Return"]:
            pulpit.xdotool("key", klawisz)
            time.sleep(0.15)
        pulpit.xdotool("mousemove", 900, 300)
        time.sleep(2)
        wyniki.append(("(b) playing, widget, bars",) + pomiar(pulpit, tandorn, sekundy))

        klik(pulpit, g[0] + el["tytul"][0] + 20, g[1] + el["tytul"][1] + 8, 3)
        for klawisz in ["Down"] * 5 + ["Right", "Down", "Return"]:  # Tray Item > As widget
            pulpit.xdotool("key", klawisz)
            time.sleep(0.15)
        pulpit.xdotool("mousemove", 900, 300)
        time.sleep(2)
        wyniki.append(("(c) same + tray wave",) + pomiar(pulpit, tandorn, sekundy))

        g = widzet(pulpit, tandorn)
        pulpit.xdotool("mousemove", "--sync", g[0] + g[2] // 2, g[1] + g[3] // 2)
        time.sleep(0.5)
        przycisk(pulpit, g, "korektor")
        p = czekaj(lambda: popover(pulpit, tandorn), limit=3)
        x, y = p[0] + 109, p[1] + 115  # the 60 Hz slider: moving it turns the equalizer on
        pulpit.xdotool("mousemove", "--sync", x, y)
        pulpit.xdotool("mousedown", 1)
        for i in range(1, 8):
            pulpit.xdotool("mousemove", x, y - 4 * i)
            time.sleep(0.03)
        pulpit.xdotool("mouseup", 1)
        klik(pulpit, 200, 200)
        pulpit.xdotool("mousemove", 900, 300)
        time.sleep(2)
        korektor = "Tandorn-" in (pulpit.pactl("list", "short", "sink-inputs") or "") or \
            "Tandorn-" in (pulpit.pactl("list", "short", "sinks") or "")
        wyniki.append(("(d) same + equalizer" + ("" if korektor else " (NOT ON)"),) +
                      pomiar(pulpit, tandorn, sekundy))

        print("over %.0f s each; CPU as %% of one core" % sekundy)
        for opis, cpu, rss, serwer in wyniki:
            print("%-32s Tandorn %5.2f %%  %6.1f MB   PulseAudio %5.2f %%" % (opis, cpu, rss, serwer))

        # Sound-to-picture lag: pause, let the wave settle, play, watch the wave's rectangle.
        g = widzet(pulpit, tandorn)
        el, _ = uklad(g[2], g[3])
        fala = (g[0] + el["fala"][0], g[1] + el["fala"][1], el["fala"][2], el["fala"][3])
        opoznienia = []
        for _ in range(7):
            polecenie_mpris(pulpit.env, mpris, "Pause")
            time.sleep(2.5)
            cisza = wytnij(pulpit.env, *fala)
            start = time.monotonic()
            polecenie_mpris(pulpit.env, mpris, "Play")
            while time.monotonic() - start < 3:
                chwila = time.monotonic()
                if wytnij(pulpit.env, *fala).roznica(cisza) > 1.0:
                    opoznienia.append((chwila - start) * 1000)
                    break
        print("sound-to-picture lag (Play over MPRIS -> first screenshot whose wave differs), "
              "ms: median %.0f, min %.0f, max %.0f, n=%d" %
              (statistics.median(opoznienia), min(opoznienia), max(opoznienia), len(opoznienia))
              if opoznienia else "no lag measured")
        mpv.terminate()
    finally:
        pulpit.stop()


if __name__ == "__main__":
    main()
