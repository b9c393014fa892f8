"""The widget window and its popovers against a real window manager and X server:
popovers that swap with one click and follow the widget, one-desktop mode switched
again and again and without a compositor, a small screen, an absurd saved frame and
the X server going away. Steps for the main run (a mixin of przebieg.Pulpit1) and a
run of its own on an 800 x 600 screen."""

import json
import os
import signal
import subprocess
import sys
import time
import unittest

from ekran import okna_procesu, plik_ustawien, wlasciwosc_okna, wytnij
from pulpit import Pulpit, czas_procesora, czekaj, pamiec_rezydentna

PROGRAM = os.environ.get("TANDORN_PROGRAM", "tandorn")
WYJSCIE = os.environ.get("TANDORN_TEST_OUTPUT", "test-output")
WSZYSTKIE_PULPITY = "4294967295"
# The gap between a popover and its anchor, and its margin from the screen's edges.
ODSTEP = 6
MARGINES = 8
# The equalizer panel's popover.
KOREKTOR = (482, 243)


def pulpit_okna(pulpit, okno):
    """The window's _NET_WM_DESKTOP as text ("0", "4294967295"), or ""."""
    tekst = wlasciwosc_okna(pulpit, okno, "_NET_WM_DESKTOP")
    return tekst.split("=")[-1].strip() if "=" in tekst else ""


class KrokiOkien:
    """Steps run after przebieg.Pulpit1's own, on the same desktop (1920 x 1080)."""

    def widzet_z_przyciskami(self):
        okno = self.uruchom_i_czekaj()
        self.najedz(okno)
        el, _ = self.elementy(okno)
        return okno, el

    def uruchom_i_czekaj(self):
        self.uruchom_tandorn()
        okno = self.widzet_gotowy()
        time.sleep(0.5)
        return okno

    def kotwica_ponad(self, panel, przycisk):
        """The popover sits over (or under) its anchor button, centred on it."""
        px, py, pw, ph = self.ramka(panel)
        bx, by, bw, bh = przycisk
        nad = abs((py + ph) - (by - ODSTEP)) <= 2
        pod = abs(py - (by + bh + ODSTEP)) <= 2
        srodek = abs((px + pw / 2) - (bx + bw / 2)) <= 2 or px <= MARGINES + 1 or \
            px + pw >= self.pulpit.rozmiar[0] - MARGINES - 1
        return (nad or pod) and srodek

    def test_8_dymki(self):
        """One click on the other panel's button swaps the popover; a click on the same
        button closes it; the popover follows the widget when a size tile resizes it."""
        okno, el = self.widzet_z_przyciskami()
        self.assertTrue(self.wybierz_rozmiar(okno, 1), "no standard size")
        time.sleep(0.5)
        okno, el = self.widzet_z_przyciskami()
        self.klik(*self.srodek(el["wyglad"]))
        panel = czekaj(self.popover, limit=3)
        self.assertTrue(panel, "the appearance button opened nothing")
        time.sleep(0.4)
        self.zrzut("dymek-wyglad")
        self.assertNotEqual(self.ramka(panel)[2:], KOREKTOR)

        # One click on the equalizer button: the equalizer panel, at once.
        self.klik(*self.srodek(el["korektor"]))
        korektor = czekaj(lambda: self.popover() if self.popover() and
                          self.ramka(self.popover())[2:] == KOREKTOR else None, limit=3)
        self.zrzut("dymek-zamiana")
        self.assertTrue(korektor, "one click on the equalizer button did not open its panel: %s"
                        % (self.popover() and self.ramka(self.popover()),))
        self.assertTrue(self.kotwica_ponad(korektor, el["korektor"]),
                        "the equalizer popover is not at its button: %s %s"
                        % (self.ramka(korektor), el["korektor"]))
        # The same button again closes it.
        self.klik(*self.srodek(el["korektor"]))
        self.assertTrue(czekaj(lambda: not self.popover(), limit=3),
                        "a second click on the equalizer button left its panel open")
        time.sleep(0.4)

        # The size tile with the popover open: the widget grows, the popover follows.
        self.najedz(okno)
        self.klik(*self.srodek(el["wyglad"]))
        panel = czekaj(self.popover, limit=3)
        self.assertTrue(panel)
        time.sleep(0.4)
        przed = self.ramka(okno)
        px, py, pw, ph = self.ramka(panel)
        kafel = self.kafel_rozmiaru(panel, "large")
        self.assertTrue(kafel, "no Large tile in the appearance panel")
        self.klik(*kafel)
        self.assertTrue(czekaj(lambda: self.ramka(okno)[2:] == (680, 300), limit=3),
                        "the Large tile gave %s" % (self.ramka(okno),))
        time.sleep(0.8)
        self.zrzut("dymek-po-rozmiarze")
        self.assertTrue(self.popover(), "the popover closed on the size tile")
        el, _ = self.elementy(okno)
        self.assertNotEqual(self.ramka(okno), przed)
        self.assertTrue(self.kotwica_ponad(self.popover(), el["wyglad"]),
                        "the popover stayed behind: %s, its button %s"
                        % (self.ramka(self.popover()), el["wyglad"]))
        self.klik(200, 200)
        czekaj(lambda: not self.popover(), limit=3)
        self.assertTrue(self.wybierz_rozmiar(okno, 1))

    # A size tile's centre on the screen, when the popover shows it.
    def kafel_rozmiaru(self, panel, nazwa):
        px, py, pw, ph = self.ramka(panel)
        indeks = [r[0] for r in self.ROZMIARY].index(nazwa)
        x, y = KAFLE_ROZMIARU[indeks]
        if y > ph:
            return None
        return px + x, py + y

    def test_9_jeden_pulpit(self):
        """"Stay on One Desktop" switched 16 times moves the widget between every desktop
        and one, every time; without a compositor a widget hidden in that mode is gone."""
        okno = self.uruchom_i_czekaj()
        wyniki = []
        for i in range(16):
            przed = pulpit_okna(self.pulpit, okno)
            self.assertTrue(self.menu_widzetu(okno), "no menu on right click")
            self.wybierz("Up", "Up", "Up", "Up", "Up", "Return")
            oczekiwany = "0" if przed == WSZYSTKIE_PULPITY else WSZYSTKIE_PULPITY
            po = czekaj(lambda: pulpit_okna(self.pulpit, okno) == oczekiwany, limit=2)
            wyniki.append(bool(po))
            self.assertTrue(okno in self.okna(), "the widget vanished at switch %d" % i)
        self.zrzut("jeden-pulpit-16")
        print("one-desktop switches that moved the widget: %d of 16" % sum(wyniki),
              file=sys.stderr)
        self.assertEqual(sum(wyniki), 16)
        # The settings are written half a second after the last change.
        self.assertTrue(czekaj(lambda: not self.ustawienia().get("jedenPulpit"), limit=2),
                        "16 switches end where they began")

        # One-desktop mode without a compositor: "Hide Widget" takes it off the screen.
        xcompmgr = [p for (n, p) in self.pulpit.procesy if n == "xcompmgr"]
        for proces in xcompmgr:
            self.pulpit.zakoncz(proces)
        self.assertTrue(czekaj(lambda: not self.pulpit.kompozytor_dziala(), limit=3))
        time.sleep(0.3)
        try:
            self.assertTrue(self.menu_widzetu(okno))
            self.wybierz("Up", "Up", "Up", "Up", "Up", "Return")
            self.assertTrue(czekaj(lambda: self.ustawienia().get("jedenPulpit") is True, limit=2))
            x, y, w, h = self.ramka(okno)
            self.assertTrue(self.menu_widzetu(okno))
            self.wybierz(*(["Down"] * self.WIDOCZNOSC + ["Return"]))
            self.assertTrue(czekaj(lambda: okno not in self.okna(), limit=3),
                            "without a compositor the hidden widget stays on screen")
            time.sleep(0.4)
            self.zrzut("jeden-pulpit-bez-kompozytora")
            # What is on the screen there is the desktop's background.
            self.assertLess(wytnij(self.env, x, y, w, h).rozrzut(), 2,
                            "something is still drawn where the widget was")
        finally:
            self.pulpit.uruchom("xcompmgr", ["xcompmgr"])
            czekaj(self.pulpit.kompozytor_dziala, limit=5)
        # Shown again (a second start reopens it), then the mode is switched off.
        subprocess.run([PROGRAM], env=self.env, timeout=10)
        okno = self.widzet_gotowy()
        self.assertTrue(self.menu_widzetu(okno))
        self.wybierz("Up", "Up", "Up", "Up", "Up", "Return")
        self.assertTrue(czekaj(lambda: not self.ustawienia().get("jedenPulpit"), limit=2))


# Centres of the size tiles in the appearance popover (358 wide), from its top-left
# corner: mini, standard, large in a row under the "Size" heading, full and
# vertical below them.
KAFLE_ROZMIARU = [(68, 299), (178, 299), (288, 299), (68, 331), (178, 331)]


class MalyEkran(unittest.TestCase):
    """A desktop of 800 x 600 and settings saved on a larger screen."""

    pulpit = None
    uklad = None  # the layout printer's reading, set by zestaw()

    @classmethod
    def setUpClass(cls):
        cls.pulpit = Pulpit(800, 600).start()

    @classmethod
    def tearDownClass(cls):
        if cls.pulpit:
            cls.pulpit.stop()

    def setUp(self):
        self.tandorn = None

    def tearDown(self):
        if self.tandorn:
            self.pulpit.zakoncz(self.tandorn, limit=5)

    @property
    def env(self):
        return self.pulpit.env

    def zapisz_ustawienia(self, **wartosci):
        plik = plik_ustawien(self.env)
        os.makedirs(os.path.dirname(plik), exist_ok=True)
        wartosci.setdefault("powitanieZakonczone", True)
        with open(plik, "w") as f:
            json.dump(wartosci, f)

    def ustawienia(self):
        try:
            with open(plik_ustawien(self.env)) as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}

    def uruchom(self):
        self.tandorn = self.pulpit.uruchom("tandorn", [PROGRAM])
        return czekaj(self.okno_widzetu, limit=10)

    def okno_widzetu(self):
        for okno, g in okna_procesu(self.pulpit, self.tandorn.pid).items():
            if "_NET_WM_WINDOW_TYPE_UTILITY" in wlasciwosc_okna(self.pulpit, okno,
                                                                 "_NET_WM_WINDOW_TYPE"):
                return okno, g
        return None

    def popover(self):
        for okno, g in okna_procesu(self.pulpit, self.tandorn.pid).items():
            typ = wlasciwosc_okna(self.pulpit, okno, "_NET_WM_WINDOW_TYPE")
            if "UTILITY" not in typ and g[2] > 200:
                return okno, g
        return None

    def zrzut(self, nazwa):
        return self.pulpit.zrzut(os.path.join(WYJSCIE, "desktop-800-%s.png" % nazwa))

    def na_ekranie(self, g, margines=0):
        x, y, w, h = g
        return (x >= margines and y >= margines and x + w <= 800 - margines
                and y + h <= 600 - margines)

    def test_1_ramki(self):
        """Frames saved on larger screens start whole on this one; an absurd one too."""
        przypadki = [
            ("vertical from 1080p", "{{1400, 200}, {440, 680}}", None),
            ("full size from 1080p", "{{500, 300}, {1000, 520}}", None),
            ("full size from 4K", "{{0, 0}, {3840, 2100}}", (800, 600)),
            ("absurd", "{{0, 0}, {100000, 100000}}", (800, 600)),
        ]
        for nazwa, ramka, rozmiar in przypadki:
            with self.subTest(nazwa):
                try:
                    self.jedna_ramka(nazwa, ramka, rozmiar)
                finally:
                    if self.tandorn:
                        self.pulpit.zakoncz(self.tandorn, limit=5)
                    self.tandorn = None

    def jedna_ramka(self, nazwa, ramka, rozmiar):
        self.zapisz_ustawienia(ramka=ramka)
        znaleziony = self.uruchom()
        self.assertTrue(znaleziony, "%s: no widget window" % nazwa)
        time.sleep(2.0)
        okno, g = self.okno_widzetu()
        self.zrzut("ramka-" + nazwa.replace(" ", "-"))
        self.assertTrue(self.na_ekranie(g), "%s: %s is not on the screen" % (nazwa, g))
        if rozmiar:
            self.assertEqual(g[2:], rozmiar, nazwa)
        pamiec = pamiec_rezydentna(self.tandorn.pid)
        cpu = czas_procesora(self.tandorn.pid)
        print("%s: frame %s, %.0f MiB, %.1f s CPU in its first 2 s"
              % (nazwa, g, pamiec, cpu), file=sys.stderr)
        self.assertLess(pamiec, 400, "%s: %.0f MiB" % (nazwa, pamiec))
        poczatek = time.monotonic()
        self.pulpit.zakoncz(self.tandorn, limit=5)
        self.assertLess(time.monotonic() - poczatek, 5)
        self.tandorn = None

    def test_2_dymek(self):
        """The appearance popover fits the small screen with a margin and its wheel scrolls,
        also with the drawing options open."""
        self.zapisz_ustawienia(ramka="{{344, 40}, {440, 180}}")
        okno, g = self.uruchom()
        time.sleep(0.8)
        el, _ = type(self).uklad(g[2], g[3])
        x, y, w, h = el["wyglad"]
        self.pulpit.xdotool("mousemove", "--sync", g[0] + g[2] // 2, g[1] + g[3] // 2)
        time.sleep(0.6)
        self.pulpit.xdotool("mousemove", "--sync", int(g[0] + x + w / 2), int(g[1] + y + h / 2))
        time.sleep(0.2)
        self.pulpit.xdotool("click", 1)
        panel = czekaj(self.popover, limit=3)
        self.assertTrue(panel, "the appearance button opened nothing")
        time.sleep(0.5)
        panel, pg = self.popover()
        self.zrzut("dymek")
        self.assertTrue(self.na_ekranie(pg, MARGINES), "the popover %s is past the screen" % (pg,))
        # The drawing options open below the colours: the panel grows, the popover does not.
        self.pulpit.xdotool("mousemove", "--sync", pg[0] + 90, pg[1] + 248)
        time.sleep(0.2)
        self.pulpit.xdotool("click", 1)
        time.sleep(0.6)
        self.zrzut("dymek-opcje")
        panel, pg = self.popover()
        self.assertTrue(self.na_ekranie(pg, MARGINES),
                        "with the drawing options open the popover %s is past the screen" % (pg,))
        # The wheel over the popover scrolls its content.
        przed = wytnij(self.env, *pg)
        self.pulpit.xdotool("mousemove", "--sync", pg[0] + pg[2] // 2, pg[1] + pg[3] - 40)
        time.sleep(0.2)
        self.pulpit.xdotool("click", "--repeat", 5, "--delay", 40, 5)
        time.sleep(0.5)
        self.zrzut("dymek-przewiniety")
        self.assertGreater(przed.roznica(wytnij(self.env, *pg)), 2, "the wheel did not scroll")
        self.assertTrue(self.na_ekranie(self.popover()[1], MARGINES))

    def test_3_serwer_x_znika(self):
        """"Hide Widget" and the X server gone at once: the change is on disk."""
        self.zapisz_ustawienia()
        okno, g = self.uruchom()
        time.sleep(1.0)
        self.assertTrue(self.ustawienia().get("widoczny", True))
        # The widget's menu, its "Hide Widget" entry.
        self.pulpit.xdotool("mousemove", "--sync", g[0] + 60, g[1] + 30)
        time.sleep(0.3)
        self.pulpit.xdotool("click", 3)
        time.sleep(0.8)
        self.pulpit.xdotool("key", "Down")
        time.sleep(0.15)
        self.pulpit.xdotool("key", "Return")
        # Within the store's half second: the X server goes.
        time.sleep(0.1)
        xvfb = [p for (n, p) in self.pulpit.procesy if n == "xvfb"]
        for proces in xvfb:
            self.pulpit.zakoncz(proces, signal.SIGKILL)
        self.assertTrue(czekaj(lambda: self.tandorn.poll() is not None, limit=10),
                        "Tandorn outlived its X server")
        self.assertIs(self.ustawienia().get("widoczny"), False,
                      "the hidden widget was not written: %s" % self.ustawienia())
        self.tandorn = None


def zestaw(uklad):
    """The small screen's steps; `uklad` reads the widget's layout for a size."""
    MalyEkran.uklad = staticmethod(uklad)
    return unittest.defaultTestLoader.loadTestsFromTestCase(MalyEkran)
