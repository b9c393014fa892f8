"""What the end-to-end run reads back from the desktop: pixels of the screen,
the windows of a process, a player's MPRIS properties and the sound level of
a sink's monitor. Plain Python, no third-party modules."""

import math
import os
import re
import struct
import subprocess


class Wycinek:
    """A rectangle of the screen as RGB bytes."""

    def __init__(self, szerokosc, wysokosc, dane):
        self.szerokosc = szerokosc
        self.wysokosc = wysokosc
        self.dane = dane

    def piksel(self, x, y):
        i = 3 * (y * self.szerokosc + x)
        return tuple(self.dane[i:i + 3])

    def srednia(self):
        n = max(1, len(self.dane) // 3)
        return tuple(sum(self.dane[k::3]) / n for k in range(3))

    def rozrzut(self):
        """Mean absolute deviation of brightness: 0 for a flat area, larger with detail."""
        jasnosci = [sum(self.dane[i:i + 3]) / 3 for i in range(0, len(self.dane), 3)]
        if not jasnosci:
            return 0.0
        srednia = sum(jasnosci) / len(jasnosci)
        return sum(abs(j - srednia) for j in jasnosci) / len(jasnosci)

    def roznica(self, inny):
        """Mean absolute difference of bytes to another cut of the same size."""
        if len(self.dane) != len(inny.dane) or not self.dane:
            return float("inf")
        return sum(abs(a - b) for a, b in zip(self.dane, inny.dane)) / len(self.dane)


def wytnij(env, x, y, szerokosc, wysokosc):
    """Cuts a rectangle out of the root window (what a person sees)."""
    x, y, szerokosc, wysokosc = (int(round(v)) for v in (x, y, szerokosc, wysokosc))
    wynik = subprocess.run(["import", "-window", "root", "-crop",
                            "%dx%d+%d+%d" % (szerokosc, wysokosc, x, y), "+repage",
                            "-depth", "8", "ppm:-"], env=env, capture_output=True, check=True)
    return czytaj_ppm(wynik.stdout)


def czytaj_ppm(dane):
    pola = []
    i = 0
    while len(pola) < 4:
        while dane[i:i + 1].isspace():
            i += 1
        if dane[i:i + 1] == b"#":
            i = dane.index(b"\n", i) + 1
            continue
        j = i
        while not dane[j:j + 1].isspace():
            j += 1
        pola.append(dane[i:j])
        i = j
    if pola[0] != b"P6":
        raise ValueError("not a binary PPM")
    szerokosc, wysokosc = int(pola[1]), int(pola[2])
    return Wycinek(szerokosc, wysokosc, dane[i + 1:i + 1 + 3 * szerokosc * wysokosc])


# --- windows ---------------------------------------------------------------

def okna_procesu(pulpit, pid):
    """The visible windows of a process: {id: (x, y, width, height)}."""
    lista = pulpit.xdotool("search", "--onlyvisible", "--pid", pid) or ""
    okna = {}
    for okno in lista.split():
        g = geometria(pulpit, okno)
        if g:
            okna[okno] = g
    return okna


def geometria(pulpit, okno):
    tekst = pulpit.xdotool("getwindowgeometry", "--shell", okno)
    if not tekst:
        return None
    pola = dict(linia.split("=", 1) for linia in tekst.splitlines() if "=" in linia)
    try:
        return tuple(int(pola[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
    except (KeyError, ValueError):
        return None


def wlasciwosc_okna(pulpit, okno, atom):
    wynik = subprocess.run(["xprop", "-id", str(okno), atom], env=pulpit.env,
                           capture_output=True, text=True)
    return wynik.stdout.strip() if wynik.returncode == 0 else ""


# --- MPRIS -------------------------------------------------------------------

def nazwy_na_szynie(env):
    wynik = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                            "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"],
                           env=env, capture_output=True, text=True)
    return re.findall(r'string "([^"]+)"', wynik.stdout)


def odtwarzacz_mpris(env):
    for nazwa in nazwy_na_szynie(env):
        if nazwa.startswith("org.mpris.MediaPlayer2.mpv"):
            return nazwa
    return None


def wlasciwosc_mpris(env, nazwa, wlasciwosc):
    wynik = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=" + nazwa,
                            "/org/mpris/MediaPlayer2", "org.freedesktop.DBus.Properties.Get",
                            "string:org.mpris.MediaPlayer2.Player", "string:" + wlasciwosc],
                           env=env, capture_output=True, text=True)
    if wynik.returncode != 0:
        return None
    tekst = re.search(r'variant\s+string "([^"]*)"', wynik.stdout)
    return tekst.group(1) if tekst else wynik.stdout


def polecenie_mpris(env, nazwa, metoda):
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=" + nazwa,
                    "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Player." + metoda],
                   env=env, capture_output=True, check=True)


# --- sound -------------------------------------------------------------------

def nagraj(env, zrodlo, sekundy=1.0, czestotliwosc=48000):
    """Mono 16-bit samples recorded from a PulseAudio source (e.g. a sink's monitor)."""
    proces = subprocess.Popen(["parec", "-d", zrodlo, "--raw", "--format=s16le",
                               "--rate=%d" % czestotliwosc, "--channels=1", "--latency-msec=20"],
                              env=env, stdout=subprocess.PIPE)
    potrzeba = int(sekundy * czestotliwosc) * 2
    dane = b""
    try:
        while len(dane) < potrzeba:
            kawalek = proces.stdout.read(potrzeba - len(dane))
            if not kawalek:
                break
            dane += kawalek
    finally:
        proces.kill()
        proces.wait()
    return struct.unpack("<%dh" % (len(dane) // 2), dane[:len(dane) // 2 * 2])


def poziom(probki, hz, czestotliwosc=48000):
    """Amplitude of one frequency (Goertzel), relative to full scale."""
    n = len(probki)
    if n == 0:
        return 0.0
    w = 2 * math.pi * hz / czestotliwosc
    k = 2 * math.cos(w)
    s1 = s2 = 0.0
    for x in probki:
        s0 = x / 32768.0 + k * s1 - s2
        s2, s1 = s1, s0
    moc = s1 * s1 + s2 * s2 - k * s1 * s2
    return 2 * math.sqrt(max(moc, 0.0)) / n


def wejscia_ujsc(env):
    """{sink input id: sink id} of every playing stream, and {sink id: name}."""
    wejscia = {}
    for linia in (subprocess.run(["pactl", "list", "short", "sink-inputs"], env=env,
                                 capture_output=True, text=True).stdout.splitlines()):
        pola = linia.split("\t")
        if len(pola) >= 2:
            wejscia[pola[0]] = pola[1]
    return wejscia


def ujscia(env):
    nazwy = {}
    for linia in (subprocess.run(["pactl", "list", "short", "sinks"], env=env,
                                 capture_output=True, text=True).stdout.splitlines()):
        pola = linia.split("\t")
        if len(pola) >= 2:
            nazwy[pola[0]] = pola[1]
    return nazwy


def ujscie_wejscia_procesu(env, pid):
    """The sink name each stream of a process plays on."""
    wynik = subprocess.run(["pactl", "list", "sink-inputs"], env=env, capture_output=True,
                           text=True).stdout
    nazwy = ujscia(env)
    ujscia_procesu = []
    for blok in wynik.split("Sink Input #")[1:]:
        if re.search(r'application\.process\.id = "%d"' % pid, blok):
            numer = re.search(r"Sink: (\d+)", blok)
            if numer:
                ujscia_procesu.append(nazwy.get(numer.group(1), numer.group(1)))
    return ujscia_procesu


def plik_ustawien(env):
    return os.path.join(env["XDG_CONFIG_HOME"], "Tandorn", "ustawienia.json")
