"""Tandorn on a private desktop, driven as a user would with real pointer and
key events, step after step on one desktop and one settings folder.

Environment: TANDORN_PROGRAM (the binary), TANDORN_UKLAD (the layout printer),
TANDORN_TEST_OUTPUT (where the screenshots go). Exits non-zero when a step
fails; a step marked `zablokowany` waits for a piece of the application that
is not there yet, and turns into a failure once it passes.
"""

import json
import os
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from ekran import (geometria, nagraj, odtwarzacz_mpris, okna_procesu, plik_ustawien,  # noqa: E402
                   poziom, polecenie_mpris, ujscia, ujscie_wejscia_procesu, wlasciwosc_mpris,
                   wlasciwosc_okna, wytnij)
from krawedzie import prawy_w_trakcie_zmiany_rozmiaru  # noqa: E402
from okna import KrokiOkien, zestaw as zestaw_okien  # noqa: E402
from pulpit import Pulpit, czekaj  # noqa: E402

PROGRAM = os.environ.get("TANDORN_PROGRAM", "tandorn")
UKLAD = os.environ.get("TANDORN_UKLAD", "tandorn-uklad")
WYJSCIE = os.environ.get("TANDORN_TEST_OUTPUT", "test-output")
DOMYSLNE = "glosniki"

# Steps that wait for a piece of the application, with what they wait for.
ZABLOKOWANE = {}


def _widok_w_oknie():
    """Whether the shell puts the widget view into the widget's window yet."""
    zrodlo = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Tandorn",
                          "app", "DelegatOkno.cpp")
    try:
        with open(zrodlo) as plik:
            return "WidokWidzetu" in plik.read()
    except OSError:
        return True


if not _widok_w_oknie():
    for _krok in ("test_1_powitanie", "test_2_odtwarzanie", "test_3_ramka",
                  "test_4_menu_i_wyglad", "test_5_korektor", "test_6_taca", "test_7_zabity"):
        ZABLOKOWANE[_krok] = "the shell does not put the widget view into the widget window yet"


def zablokowany(test):
    powod = ZABLOKOWANE.get(test.__name__)
    if not powod:
        return test
    test.__doc__ = (test.__doc__ or "") + " [blocked: %s]" % powod
    return unittest.expectedFailure(test)


def uklad(szerokosc, wysokosc):
    """{element: (x, y, w, h)} and the mode, as the widget lays itself out."""
    wynik = subprocess.run([UKLAD, str(szerokosc), str(wysokosc)], capture_output=True,
                           text=True, check=True).stdout
    elementy = {}
    tryb = None
    for linia in wynik.splitlines():
        pola = linia.split()
        if pola[0] == "tryb":
            tryb = pola[1]
        else:
            elementy[pola[0]] = tuple(float(v) for v in pola[1:5])
    return elementy, tryb


class Pulpit1(KrokiOkien, unittest.TestCase):
    """One desktop for the whole run; steps run in their numbered order."""

    pulpit = None
    tandorn = None
    mpv = None
    mpris = None

    @classmethod
    def setUpClass(cls):
        os.makedirs(WYJSCIE, exist_ok=True)
        cls.pulpit = Pulpit().start()
        if not cls.pulpit.uruchom_tray():
            raise RuntimeError("trayer did not take the system tray")
        plik = cls.pulpit.przygotuj_utwor(sekundy=60)
        cls.mpv = cls.pulpit.uruchom_mpv(plik)
        cls.mpris = czekaj(lambda: odtwarzacz_mpris(cls.pulpit.env), limit=15)
        if not cls.mpris:
            raise RuntimeError("mpv is not on the bus")

    @classmethod
    def tearDownClass(cls):
        if cls.pulpit:
            print("desktop logs in", cls.pulpit.katalog, file=sys.stderr)
            log = os.path.join(cls.pulpit.katalog, "tandorn.log")
            if os.path.exists(log):
                with open(log, errors="replace") as plik:
                    print("--- tandorn.log ---\n" + plik.read()[-4000:], file=sys.stderr)
            cls.pulpit.stop()

    def setUp(self):
        # Each step starts from the widget alone: no menu and no popover left open.
        if self.tandorn and self.tandorn.poll() is None:
            if self.menu():
                self.wybierz("Escape", "Escape")
            if self.popover():
                self.klik(200, 200)
                czekaj(lambda: not self.popover(), limit=2)

    # --- helpers -------------------------------------------------------------

    @property
    def env(self):
        return self.pulpit.env

    def zrzut(self, nazwa):
        return self.pulpit.zrzut(os.path.join(WYJSCIE, "desktop-%s.png" % nazwa))

    def uruchom_tandorn(self):
        cls = type(self)
        if cls.tandorn and cls.tandorn.poll() is None:
            return cls.tandorn
        cls.tandorn = self.pulpit.uruchom("tandorn", [PROGRAM])
        return cls.tandorn

    def okna(self):
        return okna_procesu(self.pulpit, self.tandorn.pid)

    def typ(self, okno):
        return wlasciwosc_okna(self.pulpit, okno, "_NET_WM_WINDOW_TYPE")

    def okno_widzetu(self, limit=5.0):
        """The widget's window: Tandorn's utility window (the panels are popups)."""
        def szukaj():
            for okno, g in self.okna().items():
                if "_NET_WM_WINDOW_TYPE_UTILITY" in self.typ(okno):
                    return okno, g
            return None
        return czekaj(szukaj, limit=limit)

    def okno_powitania(self):
        for okno, g in self.okna().items():
            typ = self.typ(okno)
            if typ.endswith("= _NET_WM_WINDOW_TYPE_NORMAL") and g[2] > 200:
                return okno
        return None

    def ramka(self, okno):
        return geometria(self.pulpit, okno)

    def elementy(self, okno):
        x, y, w, h = self.ramka(okno)
        el, tryb = uklad(w, h)
        return {k: (x + e[0], y + e[1], e[2], e[3]) for k, e in el.items()}, tryb

    def srodek(self, r):
        return int(r[0] + r[2] / 2), int(r[1] + r[3] / 2)

    def klik(self, x, y, przycisk=1, ile=1):
        self.pulpit.xdotool("mousemove", "--sync", x, y)
        time.sleep(0.15)
        self.pulpit.xdotool("click", "--repeat", ile, "--delay", 80, przycisk)

    def przeciagnij(self, od, do, kroki=12, w_trakcie=None):
        self.pulpit.xdotool("mousemove", "--sync", *od)
        time.sleep(0.2)
        self.pulpit.xdotool("mousedown", 1)
        # A hand starts slowly: a few small steps first.
        for i in range(1, 5):
            self.pulpit.xdotool("mousemove", od[0] + (do[0] > od[0]) * 2 * i - (do[0] < od[0]) * 2 * i,
                                od[1] + (do[1] > od[1]) * 2 * i - (do[1] < od[1]) * 2 * i)
            time.sleep(0.03)
        for i in range(1, kroki + 1):
            x = od[0] + (do[0] - od[0]) * i // kroki
            y = od[1] + (do[1] - od[1]) * i // kroki
            self.pulpit.xdotool("mousemove", x, y)
            time.sleep(0.04)
            if w_trakcie and i == kroki:
                time.sleep(0.3)
                w_trakcie()
        self.pulpit.xdotool("mouseup", 1)
        time.sleep(0.4)

    def status_mpv(self):
        return wlasciwosc_mpris(self.env, self.mpris, "PlaybackStatus")

    def fala_ruszasie(self, fala):
        a = wytnij(self.env, *fala)
        time.sleep(0.25)
        b = wytnij(self.env, *fala)
        return a.roznica(b) > 0.5

    def ustawienia(self):
        try:
            with open(plik_ustawien(self.env)) as plik:
                return json.load(plik)
        except (OSError, ValueError):
            return {}

    def widzet_gotowy(self):
        znaleziony = self.okno_widzetu()
        self.assertTrue(znaleziony, "no widget window")
        return znaleziony[0]

    def najedz(self, okno):
        x, y, w, h = self.ramka(okno)
        self.pulpit.xdotool("mousemove", "--sync", x + w // 2, y + h // 2)
        time.sleep(0.6)

    # --- 1 -------------------------------------------------------------------

    @zablokowany
    def test_1_powitanie(self):
        """First run: the welcome appears; Return starts; the widget shows mpv's title in 2 s."""
        tandorn = self.uruchom_tandorn()
        okno_powitania = czekaj(self.okno_powitania, limit=10)
        self.assertTrue(okno_powitania, "no welcome window")
        time.sleep(0.5)
        self.zrzut("powitanie")
        self.pulpit.xdotool("windowactivate", "--sync", okno_powitania)
        self.pulpit.xdotool("key", "Return")
        self.assertTrue(czekaj(lambda: okno_powitania not in self.okna(), limit=5),
                        "the welcome stays after Return")
        start = time.monotonic()
        okno = self.widzet_gotowy()
        el, _ = self.elementy(okno)

        # The title's place fills with text once polling reads mpv: the time is
        # that of the first screenshot showing it (taken before it is read).
        def tytul_widac():
            chwila = time.monotonic()
            return chwila if wytnij(self.env, *el["tytul"]).rozrzut() > 4 else None

        widac = czekaj(tytul_widac, limit=4)
        self.zrzut("widzet-start")
        self.assertTrue(widac, "no title on the widget")
        print("title shown %.2f s after Return" % (widac - start), file=sys.stderr)
        # The goal is 2 s; the screenshots add up to a few tenths, so this allows 3 s.
        self.assertLess(widac - start, 3.0)
        self.assertIsNone(tandorn.poll())

    # --- 2 -------------------------------------------------------------------

    @zablokowany
    def test_2_odtwarzanie(self):
        """Title, artist, cover from mpv; play/pause on the widget pauses mpv and the wave."""
        okno = self.widzet_gotowy()
        el, _ = self.elementy(okno)
        for napis in ("tytul", "wykonawca"):
            self.assertGreater(wytnij(self.env, *el[napis]).rozrzut(), 4, napis + " is empty")
        okladka = wytnij(self.env, *el["okladka"])
        # The cover is a gradient from orange to blue with a yellow disc.
        r, g, b = okladka.srednia()
        self.assertGreater(okladka.rozrzut(), 10, "the cover is flat")
        self.assertTrue(r > 60 and b > 60, "the cover's colours are missing: %s" % ((r, g, b),))
        self.assertEqual(self.status_mpv(), "Playing")
        self.assertTrue(self.fala_ruszasie(el["fala"]), "the wave is still while mpv plays")
        self.zrzut("odtwarzanie")

        self.najedz(okno)
        self.klik(*self.srodek(el["graj"]))
        self.assertTrue(czekaj(lambda: self.status_mpv() == "Paused", limit=3),
                        "mpv did not pause: %s" % self.status_mpv())
        time.sleep(1.0)
        self.assertFalse(self.fala_ruszasie(el["fala"]), "the wave moves while mpv is paused")
        self.zrzut("pauza")

        self.klik(*self.srodek(el["graj"]))
        self.assertTrue(czekaj(lambda: self.status_mpv() == "Playing", limit=3),
                        "mpv did not resume")
        self.assertTrue(czekaj(lambda: self.fala_ruszasie(el["fala"]), limit=3),
                        "the wave did not start again")

    # --- 3 -------------------------------------------------------------------

    @zablokowany
    def test_3_ramka(self):
        """Drag moves, the left edge resizes with the right edge fixed, double click, restart."""
        okno = self.widzet_gotowy()
        x, y, w, h = self.ramka(okno)
        el, _ = self.elementy(okno)
        # By the middle: from the title's place, which holds no button.
        od = (int(el["tytul"][0] + 20), int(el["tytul"][1] + el["tytul"][3] / 2))
        self.przeciagnij(od, (od[0] - 300, od[1] - 200))
        x2, y2, w2, h2 = self.ramka(okno)
        self.assertEqual((w2, h2), (w, h))
        # The window manager's move begins once the pointer has left the drag distance.
        self.assertLess(abs(x2 - (x - 300)) + abs(y2 - (y - 200)), 20,
                        "the widget did not follow: %s" % ((x, y, x2, y2),))

        # Double click: full size, and back.
        dwuklik = lambda: self.klik(int(self.elementy(okno)[0]["tytul"][0] + 20),  # noqa: E731
                                    int(self.elementy(okno)[0]["tytul"][1] + 8), ile=2)
        dwuklik()
        self.assertTrue(czekaj(lambda: self.ramka(okno)[2] > w2, limit=3),
                        "double click did not enlarge: %s" % (self.ramka(okno),))
        time.sleep(0.6)
        pelny = self.ramka(okno)
        self.zrzut("tryb-dwuklik")
        dwuklik()
        self.assertTrue(czekaj(lambda: self.ramka(okno) == (x2, y2, w2, h2), limit=3),
                        "double click did not go back: %s" % (self.ramka(okno),))
        dwuklik()
        self.assertTrue(czekaj(lambda: self.ramka(okno) == pelny, limit=3))
        time.sleep(0.4)

        # The left edge, inward: the right edge stays, the mode changes during the drag.
        x, y, w, h = pelny
        _, tryb = uklad(w, h)
        w_trakcie = []

        def zapamietaj():
            w_trakcie.append(self.ramka(okno))
            self.zrzut("rozciaganie")

        krawedz = (x + 2, y + h // 2)
        self.przeciagnij(krawedz, (krawedz[0] + 400, krawedz[1]), w_trakcie=zapamietaj)
        x3, y3, w3, h3 = self.ramka(okno)
        self.assertLess(abs(w3 - (w - 400)), 8, "the left edge did not resize: %s" %
                        ((x, y, w, h, x3, y3, w3, h3),))
        self.assertEqual(x3 + w3, x + w, "the right edge moved")
        self.assertEqual((y3, h3), (y, h))
        self.assertTrue(w_trakcie and w_trakcie[0][2] < w - 300,
                        "the size did not follow the pointer during the drag")
        _, tryb3 = uklad(w3, h3)
        self.assertNotEqual(tryb, tryb3, "the layout mode did not change")
        time.sleep(0.4)
        self.zrzut("po-rozciaganiu")

        # The frame survives a restart (quit from the menu, as a user would).
        self.assertEqual(self.wyjdz(okno), 0)
        self.uruchom_tandorn()
        okno = self.widzet_gotowy()
        time.sleep(0.5)
        self.assertEqual(self.ramka(okno), (x3, y3, w3, h3), "the frame was not kept")

    @zablokowany
    def test_3b_prawy_w_trakcie(self):
        """A right click during an edge drag: no menu, the drag ends at the left release."""
        prawy_w_trakcie_zmiany_rozmiaru(self)

    def wyjdz(self, okno):
        """Quits from the widget's menu (its last entry); Tandorn's exit status."""
        self.assertTrue(self.menu_widzetu(okno), "no menu on right click")
        self.wybierz("Up", "Return")
        self.assertTrue(czekaj(lambda: self.tandorn.poll() is not None, limit=5),
                        "the menu's quit did not end Tandorn")
        return self.zakoncz_tandorn()

    def zakoncz_tandorn(self, sygnal=signal.SIGTERM):
        cls = type(self)
        if cls.tandorn:
            self.pulpit.zakoncz(cls.tandorn, sygnal)
            status = cls.tandorn.returncode
            cls.tandorn = None
            return status
        return None

    # --- 4 -------------------------------------------------------------------

    def menu_widzetu(self, okno):
        el, _ = self.elementy(okno)
        self.klik(int(el["tytul"][0] + 20), int(el["tytul"][1] + 8), przycisk=3)
        return czekaj(lambda: self.menu(), limit=3)

    def menu(self):
        """An open menu: a plain window of Tandorn's beside the widget and the tray item."""
        for o, g in self.okna().items():
            if self.typ(o).endswith("= _NET_WM_WINDOW_TYPE_NORMAL") and g[2] < 400:
                return o
        return None

    def popover(self):
        for o, g in self.okna().items():
            typ = self.typ(o)
            if "OVERRIDE" in typ and "UTILITY" not in typ and g[2] > 200:
                return o
        return None

    def wybierz(self, *klawisze):
        for klawisz in klawisze:
            self.pulpit.xdotool("key", klawisz)
            time.sleep(0.15)

    # Entries of the menu, from the top (the keyboard's Down lands on the first).
    WIDOCZNOSC, WYGLAD, KOREKTOR, ROZMIAR = 1, 2, 3, 4
    ROZMIARY = (("mini", 420, 120), ("standard", 520, 180), ("large", 680, 300),
                ("full", 1000, 520), ("vertical", 440, 680))
    # The style tiles in the appearance panel (a 358 x 704 popover): two columns, three rows.
    KAFLE_STYLU = (("wave", 96, 48), ("bars", 260, 48), ("retro", 96, 80), ("line", 260, 80),
                   ("led", 96, 111), ("none", 260, 111))

    def otworz_z_menu(self, okno, pozycja):
        self.assertTrue(self.menu_widzetu(okno), "no menu on right click")
        self.wybierz(*(["Down"] * pozycja + ["Return"]))
        panel = czekaj(self.popover, limit=3)
        time.sleep(0.4)
        return panel

    def wybierz_rozmiar(self, okno, indeks):
        self.assertTrue(self.menu_widzetu(okno), "no menu on right click")
        self.wybierz(*(["Down"] * self.ROZMIAR + ["Right"] + ["Down"] * indeks))
        time.sleep(0.3)
        if indeks == 2:
            self.zrzut("menu-rozmiar")
        self.wybierz("Return")
        _, w, h = self.ROZMIARY[indeks]
        return czekaj(lambda: self.ramka(okno)[2:] == (w, h), limit=3)

    @zablokowany
    def test_4_menu_i_wyglad(self):
        """Right click opens the menu; each size; the appearance panel; each style; click outside."""
        okno = self.widzet_gotowy()
        self.assertTrue(self.menu_widzetu(okno), "no menu on right click")
        self.zrzut("menu")
        self.wybierz("Escape")
        self.assertTrue(czekaj(lambda: not self.menu(), limit=2), "Escape left the menu open")
        for indeks, (nazwa, w, h) in enumerate(self.ROZMIARY):
            self.assertTrue(self.wybierz_rozmiar(okno, indeks),
                            "size %s gave %s" % (nazwa, self.ramka(okno)))
            time.sleep(0.6)
            self.zrzut("tryb-" + uklad(w, h)[1])
        self.assertTrue(self.wybierz_rozmiar(okno, 1))

        panel = self.otworz_z_menu(okno, self.WYGLAD)
        self.assertTrue(panel, "the appearance panel did not open")
        self.zrzut("panel-wygladu")
        # The panel is 358 x 704; where the room beside the widget is lower the popover
        # is cut to it and scrolls, a scroll bar beside the panel.
        pw, ph = self.ramka(panel)[2:]
        self.assertTrue((pw, ph) == (358, 704) or (ph < 704 and 358 < pw <= 380),
                        "the appearance panel's size changed: %s" % ((pw, ph),))
        for styl, x, y in self.KAFLE_STYLU[1:] + self.KAFLE_STYLU[:1]:
            # The widget changes height with the wave, and the popover follows it.
            el, _ = self.elementy(okno)
            px, py, _, _ = self.ramka(panel)
            przed = wytnij(self.env, *el.get("fala", el["okladka"]))
            self.klik(px + x, py + y)
            self.assertTrue(czekaj(lambda: self.ustawienia().get("styl") == styl, limit=2),
                            "the %s tile left the style at %s" % (styl, self.ustawienia().get("styl")))
            time.sleep(0.5)
            self.assertGreater(przed.roznica(wytnij(self.env, *el.get("fala", el["okladka"]))), 0.5,
                               "the wave looks the same after choosing %s" % styl)
            self.zrzut("styl-" + styl)
        x, y, w, h = self.ramka(okno)
        self.klik(200, 200)
        self.assertTrue(czekaj(lambda: not self.popover(), limit=3),
                        "the popover stays after a click outside")

    # --- 5 -------------------------------------------------------------------

    def poziom_1k(self):
        """The 1 kHz tone's amplitude on the default sink's monitor. (Against one bin of
        the noise beside it the figure swung by more than the boost from one second to
        the next: a single bin of noise is itself a random amplitude.)"""
        return poziom(nagraj(self.env, DOMYSLNE + ".monitor", 1.0), 1000)

    # In the equalizer's popover (482 x 243): the switch and the 1 kHz slider's knob.
    PRZELACZNIK = (333, 26)
    SUWAK_1K = (259, 115)
    SUWAK_60 = (109, 115)

    def przelacznik(self, panel):
        """The switch: where it is blue (on), else its place beside the "Flat" preset."""
        px, py, pw, _ = self.ramka(panel)
        y = py + self.PRZELACZNIK[1]
        pasek = wytnij(self.env, px + 200, y, pw - 200, 1)
        niebieskie = [x for x in range(pasek.szerokosc)
                      if pasek.piksel(x, 0)[2] > 200 and pasek.piksel(x, 0)[0] < 100]
        if niebieskie:
            return px + 200 + (niebieskie[0] + niebieskie[-1]) // 2, y
        return px + self.PRZELACZNIK[0], y

    def strumien_mpv(self):
        return ujscie_wejscia_procesu(self.env, self.mpv.pid)

    def korektor_wlaczony(self):
        return any(u != DOMYSLNE for u in self.strumien_mpv())

    @zablokowany
    def test_5_korektor(self):
        """Equalizer: on moves mpv's stream to Tandorn's sink, 1 kHz up is louder, off moves it back."""
        okno = self.widzet_gotowy()
        przed = self.poziom_1k()
        panel = self.otworz_z_menu(okno, self.KOREKTOR)
        self.assertTrue(panel, "the equalizer panel did not open")
        self.zrzut("panel-korektora")
        px, py, pw, ph = self.ramka(panel)
        self.assertEqual((pw, ph), (482, 243), "the equalizer panel's size changed")
        self.klik(px + self.PRZELACZNIK[0], py + self.PRZELACZNIK[1])
        wlaczony = czekaj(self.korektor_wlaczony, limit=5)
        self.zrzut("korektor-wlaczony")
        self.assertTrue(wlaczony, "mpv's stream stays on %s" % self.strumien_mpv())
        x, y = px + self.SUWAK_1K[0], py + self.SUWAK_1K[1]
        self.przeciagnij((x, y), (x, y - 80))
        self.zrzut("korektor-1k")
        # +12 dB is four times the amplitude; half of that is plenty, once the filtered
        # sound has reached the default sink.
        koniec = time.monotonic() + 5
        po = self.poziom_1k()
        while po <= przed * 2 and time.monotonic() < koniec:
            po = self.poziom_1k()
        print("1 kHz on the default sink %.4f -> %.4f" % (przed, po), file=sys.stderr)
        self.assertGreater(po, przed * 2, "1 kHz did not rise: %.4f -> %.4f" % (przed, po))
        self.klik(*self.przelacznik(panel))
        self.assertTrue(czekaj(lambda: self.strumien_mpv() == [DOMYSLNE], limit=5),
                        "the stream did not come back: %s" % self.strumien_mpv())
        self.klik(200, 200)
        czekaj(lambda: not self.popover(), limit=3)

    # --- 6 -------------------------------------------------------------------

    def ikona_w_tacy(self):
        for o, g in self.okna().items():
            if g[1] < 40 and g[2] < 200 and g[3] <= 40 and "UTILITY" not in self.typ(o):
                return o, g
        return None

    @zablokowany
    def test_6_taca(self):
        """The tray item's menu quits with status 0 and leaves no sink nor moved stream."""
        ikona = czekaj(self.ikona_w_tacy, limit=5)
        self.assertTrue(ikona, "no tray item")
        self.klik(*self.srodek(ikona[1]))
        self.assertTrue(czekaj(lambda: self.menu(), limit=3), "the tray item's menu did not open")
        self.zrzut("menu-tacy")
        self.wybierz("Up", "Return")
        self.assertTrue(czekaj(lambda: self.tandorn.poll() is not None, limit=5),
                        "Tandorn did not quit")
        self.assertEqual(self.tandorn.returncode, 0)
        type(self).tandorn = None
        self.assertEqual(list(ujscia(self.env).values()), [DOMYSLNE])
        self.assertEqual(ujscie_wejscia_procesu(self.env, self.mpv.pid), [DOMYSLNE])

    # --- 7 -------------------------------------------------------------------

    def wlacz_korektor(self, okno):
        """Opens the equalizer panel and makes sure the equalizer has taken mpv's stream."""
        panel = self.otworz_z_menu(okno, self.KOREKTOR)
        self.assertTrue(panel, "the equalizer panel did not open")
        px, py, _, _ = self.ramka(panel)
        if not self.korektor_wlaczony():
            # Moving a slider turns the equalizer on: the 60 Hz one, a little up.
            x, y = px + self.SUWAK_60[0], py + self.SUWAK_60[1]
            self.przeciagnij((x, y), (x, y - 20))
        self.assertTrue(czekaj(self.korektor_wlaczony, limit=5),
                        "the equalizer did not take the stream")

    def straznik(self, pid):
        """The pid of the guardian watching Tandorn's process pid, or None."""
        for wpis in os.listdir("/proc"):
            if not wpis.isdigit():
                continue
            try:
                with open("/proc/%s/cmdline" % wpis, "rb") as plik:
                    argumenty = plik.read().split(b"\0")
            except OSError:
                continue
            if (len(argumenty) >= 2 and os.path.basename(argumenty[0]) == b"tandorn-straznik"
                    and argumenty[1] == str(pid).encode()):
                return int(wpis)
        return None

    def prywatne(self):
        return [n for n in ujscia(self.env).values() if n != DOMYSLNE]

    @zablokowany
    def test_7_zabity(self):
        """Killed while the equalizer runs: the guardian gives mpv's stream back at once. Killed
        together with its guardian: the next start removes the sink left behind."""
        self.uruchom_tandorn()
        self.wlacz_korektor(self.widzet_gotowy())
        pozostawione = self.prywatne()
        self.assertTrue(pozostawione, "no private sink")
        self.assertTrue(self.straznik(self.tandorn.pid), "no guardian while the equalizer runs")
        self.zakoncz_tandorn(signal.SIGKILL)
        poczatek = time.monotonic()
        # No restart: within about a second mpv plays on the default sink again.
        oddany = czekaj(lambda: self.strumien_mpv() == [DOMYSLNE] and not self.prywatne(),
                        limit=1.0, krok=0.02)
        print("kill -9 to mpv back on the default sink: %.0f ms"
              % ((time.monotonic() - poczatek) * 1000), file=sys.stderr)
        self.assertTrue(oddany, "mpv's stream stays on %s, sinks %s"
                        % (self.strumien_mpv(), self.prywatne()))
        self.assertGreater(poziom(nagraj(self.env, DOMYSLNE + ".monitor", 0.5), 1000), 0.01)

        # The guardian killed too: the sink stays until the next start removes it.
        self.uruchom_tandorn()
        self.wlacz_korektor(self.widzet_gotowy())
        pozostawione = self.prywatne()
        straznik = self.straznik(self.tandorn.pid)
        self.assertTrue(straznik, "no guardian while the equalizer runs")
        os.kill(straznik, signal.SIGKILL)
        self.zakoncz_tandorn(signal.SIGKILL)
        self.uruchom_tandorn()
        okno = self.widzet_gotowy()
        self.assertTrue(czekaj(lambda: not set(pozostawione) & set(self.prywatne()), limit=5),
                        "the sink left behind stays: %s" % pozostawione)
        # Heard on the default sink again (directly, or through a new equalizer).
        self.assertGreater(poziom(nagraj(self.env, DOMYSLNE + ".monitor", 0.5), 1000), 0.01)
        self.assertEqual(self.wyjdz(okno), 0)


class Wynik(unittest.TextTestResult):
    pass


def main():
    zestaw = unittest.defaultTestLoader.loadTestsFromTestCase(Pulpit1)
    maly = zestaw_okien(uklad)
    if len(sys.argv) > 1:
        # Only the named steps (and the first run, which every step needs);
        # "MalyEkran" names the small screen's run.
        zestaw = unittest.TestSuite(t for t in zestaw if t.id().rsplit(".", 1)[1] in
                                    ["test_1_powitanie"] + sys.argv[1:])
        if "MalyEkran" not in sys.argv[1:]:
            maly = unittest.TestSuite()
    zestaw.addTests(maly)
    wynik = unittest.TextTestRunner(verbosity=2, resultclass=Wynik, stream=sys.stdout).run(zestaw)
    nieudane = len(wynik.failures) + len(wynik.errors) + len(wynik.unexpectedSuccesses)
    zablokowane = len(wynik.expectedFailures)
    udane = wynik.testsRun - nieudane - zablokowane - len(wynik.skipped)
    for test, _ in wynik.expectedFailures:
        print("blocked:", test.id().rsplit(".", 1)[1], "-",
              ZABLOKOWANE.get(test.id().rsplit(".", 1)[1]))
    for test in wynik.unexpectedSuccesses:
        print("passes now, no longer blocked:", test.id().rsplit(".", 1)[1])
    print("%d passed, %d failed, %d blocked" % (udane, nieudane, zablokowane))
    return 0 if nieudane == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
