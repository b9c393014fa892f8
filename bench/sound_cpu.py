"""CPU of Tandorn and of the sound server while a player plays (not a test).

    TANDORN_PROGRAM=build/Tandorn/app/tandorn python3 bench/sound_cpu.py [seconds, default 25]

On a private desktop (tests/desktop/pulpit.py) with mpv playing a generated
file, measures for each sound server (PulseAudio, then PipeWire's pulse
server) the server's CPU with the player alone, then Tandorn's and the
server's with Tandorn showing its widget, in plain mode and with the
equalizer on. Shares are of one core, from /proc; for PipeWire the server is
pipewire + pipewire-pulse + wireplumber together (each also shown).
"""

import json
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "desktop"))

from pulpit import Pulpit, czas_procesora, czekaj  # noqa: E402

PROGRAM = os.environ.get("TANDORN_PROGRAM", "tandorn")

# WirePlumber without a desktop session: no portal, no sound cards, cameras or
# Bluetooth, no remembered stream targets (file names sort before the stock
# 90-enable-all.lua, which reads these settings).
WIREPLUMBER = {
    "main.lua.d/60-bez-sesji.lua":
        'default_access.properties["enable-flatpak-portal"] = false\n'
        "alsa_monitor.enabled = false\n"
        "v4l2_monitor.enabled = false\n"
        "libcamera_monitor.enabled = false\n"
        'stream_defaults.properties["restore-props"] = false\n'
        'stream_defaults.properties["restore-target"] = false\n',
    "bluetooth.lua.d/60-bez-sesji.lua": "bluez_monitor.enabled = false\n",
}


class PulpitPipeWire(Pulpit):
    """The same desktop with PipeWire's pulse server in place of PulseAudio."""

    def _pulse(self):
        for nazwa, tresc in WIREPLUMBER.items():
            sciezka = os.path.join(self.env["XDG_CONFIG_HOME"], "wireplumber", nazwa)
            os.makedirs(os.path.dirname(sciezka), exist_ok=True)
            with open(sciezka, "w") as plik:
                plik.write(tresc)
        runtime = self.env["XDG_RUNTIME_DIR"]
        bez_sesji = {k: v for k, v in self.env.items()
                     if k not in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")}
        self.uruchom("pipewire", ["pipewire"], env=bez_sesji)
        if not czekaj(lambda: os.path.exists(os.path.join(runtime, "pipewire-0"))):
            raise RuntimeError("pipewire did not open its socket")
        self.uruchom("wireplumber", ["wireplumber"], env=bez_sesji)
        os.makedirs(os.path.join(runtime, "pulse"), mode=0o700, exist_ok=True)
        self.uruchom("pipewire-pulse", ["pipewire-pulse"], env=bez_sesji)
        if not czekaj(lambda: self.pactl("info") is not None):
            raise RuntimeError("pipewire-pulse does not answer")
        self.pactl("load-module", "module-null-sink", "sink_name=glosniki", "rate=48000",
                   "sink_properties=device.description=Glosniki")
        if not czekaj(lambda: self.pactl("set-default-sink", "glosniki") is not None and
                      (self.pactl("get-default-sink") or "").strip() == "glosniki"):
            raise RuntimeError("wireplumber did not make the null sink the default")


def pidy(pulpit, nazwy):
    return {n: p.pid for n, p in pulpit.procesy if n in nazwy}


def pomiar(pidy_procesow, sekundy):
    """CPU share of one core of each process over the given time."""
    przed = {n: czas_procesora(pid) for n, pid in pidy_procesow.items()}
    start = time.monotonic()
    time.sleep(sekundy)
    czas = time.monotonic() - start
    return {n: 100 * (czas_procesora(pid) - przed[n]) / czas for n, pid in pidy_procesow.items()}


def zapisz_ustawienia(pulpit, korektor):
    katalog = os.path.join(pulpit.env["XDG_CONFIG_HOME"], "Tandorn")
    os.makedirs(katalog, exist_ok=True)
    ustawienia = {"powitanieZakonczone": True, "widoczny": True, "korektor": korektor}
    if korektor:
        ustawienia["korektor.db"] = [0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0]  # +6 dB at 1 kHz
    with open(os.path.join(katalog, "ustawienia.json"), "w") as plik:
        json.dump(ustawienia, plik)


def korektor_dziala(pulpit):
    wejscia = pulpit.pactl("list", "sink-inputs") or ""
    return "Tandorn-" in (pulpit.pactl("list", "short", "sinks") or "") and \
        "Tandorn korektor" in wejscia


def serwer(pulpit):
    nazwy = ("pulseaudio", "pipewire", "pipewire-pulse", "wireplumber")
    return pidy(pulpit, nazwy)


def opis(wynik, serwery):
    razem = sum(wynik[n] for n in serwery)
    czesci = "" if len(serwery) == 1 else \
        " (" + ", ".join("%s %.2f" % (n, wynik[n]) for n in serwery) + ")"
    return "server %5.2f %%%s" % (razem, czesci)


def zmierz(klasa, nazwa, sekundy):
    pulpit = klasa().start()
    wiersze = []
    try:
        mpv = pulpit.uruchom_mpv(pulpit.przygotuj_utwor(sekundy=int(3 * sekundy) + 60))
        czekaj(lambda: "mpv" in (pulpit.pactl("list", "sink-inputs") or "").lower() or
               (pulpit.pactl("list", "short", "sink-inputs") or "").strip(), limit=10)
        time.sleep(2)
        serwery = serwer(pulpit)
        wynik = pomiar(serwery, sekundy)
        wiersze.append("%-10s player alone              %s" % (nazwa, opis(wynik, list(serwery))))
        for korektor in (False, True):
            zapisz_ustawienia(pulpit, korektor)
            tandorn = pulpit.uruchom("tandorn", [PROGRAM])
            if korektor and not czekaj(lambda: korektor_dziala(pulpit), limit=15):
                wiersze.append("%-10s equalizer did not take the player's stream" % nazwa)
            time.sleep(3)
            procesy = dict(serwery, tandorn=tandorn.pid)
            wynik = pomiar(procesy, sekundy)
            tryb = "equalizer" if korektor else "plain"
            wiersze.append("%-10s Tandorn %-9s %5.2f %%  %s" %
                           (nazwa, tryb, wynik["tandorn"], opis(wynik, list(serwery))))
            pulpit.zakoncz(tandorn)
            time.sleep(1)
        mpv.terminate()
    finally:
        pulpit.stop()
    return wiersze


def main():
    sekundy = float(sys.argv[1]) if len(sys.argv) > 1 else 25.0
    wiersze = zmierz(Pulpit, "PulseAudio", sekundy)
    wiersze += zmierz(PulpitPipeWire, "PipeWire", sekundy)
    print("over %.0f s each; CPU as %% of one core" % sekundy)
    for w in wiersze:
        print(w)


if __name__ == "__main__":
    main()
