"""A private desktop for driving Tandorn as a user would.

Starts, on private runtime folders, a session bus, an X server with a window
manager, a compositor and a tray host, a PulseAudio server whose default sink
is a null sink, and mpv playing a generated, tagged file with a side-car
cover. Every process is a child of this one and dies with it, also when this
process is killed (PR_SET_PDEATHSIG); stop() ends them by pid in reverse order.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import time

_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1


def _umrzyj_z_rodzicem():
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def czekaj(warunek, limit=10.0, krok=0.05):
    """Polls warunek() until it gives something true or the limit passes."""
    koniec = time.monotonic() + limit
    while True:
        wynik = warunek()
        if wynik:
            return wynik
        if time.monotonic() > koniec:
            return wynik
        time.sleep(krok)


class Pulpit:
    def __init__(self, szerokosc=1920, wysokosc=1080):
        self.katalog = tempfile.mkdtemp(prefix="tandorn-pulpit-")
        self.rozmiar = (szerokosc, wysokosc)
        self.procesy = []  # (nazwa, Popen), in start order
        self.env = dict(os.environ)
        for zbedna in ("PULSE_SERVER", "DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                       "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"):
            self.env.pop(zbedna, None)
        runtime = os.path.join(self.katalog, "run")
        os.makedirs(runtime, mode=0o700)
        dom = os.path.join(self.katalog, "home")
        os.makedirs(os.path.join(dom, ".config"))
        self.env.update({
            "XDG_RUNTIME_DIR": runtime,
            "HOME": dom,
            "XDG_CONFIG_HOME": os.path.join(dom, ".config"),
            "XDG_STATE_HOME": os.path.join(dom, ".state"),
            "XDG_CACHE_HOME": os.path.join(dom, ".cache"),
        })

    # --- processes ---------------------------------------------------------

    def uruchom(self, nazwa, argumenty, **kwargs):
        log = open(os.path.join(self.katalog, nazwa + ".log"), "ab")
        kwargs.setdefault("stdout", log)
        kwargs.setdefault("stderr", log)
        proces = subprocess.Popen(argumenty, env=kwargs.pop("env", self.env),
                                  preexec_fn=_umrzyj_z_rodzicem, **kwargs)
        self.procesy.append((nazwa, proces))
        return proces

    def zakoncz(self, proces, sygnal=signal.SIGTERM, limit=5.0):
        if proces.poll() is None:
            proces.send_signal(sygnal)
            try:
                proces.wait(limit)
            except subprocess.TimeoutExpired:
                proces.kill()
                proces.wait(5)
        self.procesy = [(n, p) for (n, p) in self.procesy if p is not proces]

    def stop(self):
        for _, proces in reversed(list(self.procesy)):
            self.zakoncz(proces, limit=3.0)
        shutil.rmtree(self.katalog, ignore_errors=True)

    def start(self):
        self._bus()
        self._x()
        self._pulse()
        return self

    def _bus(self):
        czytaj, pisz = os.pipe()
        self.uruchom("dbus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                              "--print-address=%d" % pisz], pass_fds=(pisz,))
        os.close(pisz)
        with os.fdopen(czytaj) as adres:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = adres.readline().strip()
        if not self.env["DBUS_SESSION_BUS_ADDRESS"]:
            raise RuntimeError("dbus-daemon gave no address")

    def _x(self):
        czytaj, pisz = os.pipe()
        w, h = self.rozmiar
        self.uruchom("xvfb", ["Xvfb", "-displayfd", str(pisz), "-screen", "0",
                              "%dx%dx24" % (w, h), "-nolisten", "tcp", "+extension",
                              "Composite", "-dpi", "96"], pass_fds=(pisz,))
        os.close(pisz)
        with os.fdopen(czytaj) as numer:
            self.env["DISPLAY"] = ":" + numer.readline().strip()
        if self.env["DISPLAY"] == ":":
            raise RuntimeError("Xvfb did not start")
        self.uruchom("openbox", ["openbox", "--sm-disable"])
        if not czekaj(lambda: self._wlasciciel("_NET_SUPPORTING_WM_CHECK")):
            raise RuntimeError("openbox did not start")
        self.uruchom("xcompmgr", ["xcompmgr"])
        if not czekaj(lambda: self.kompozytor_dziala()):
            raise RuntimeError("xcompmgr did not start")

    def _wlasciciel(self, atom):
        wynik = subprocess.run(["xprop", "-root", atom], env=self.env,
                               capture_output=True, text=True)
        return wynik.returncode == 0 and "window id" in wynik.stdout

    def kompozytor_dziala(self):
        return self.wlasciciel_selekcji("_NET_WM_CM_S0")

    def wlasciciel_selekcji(self, selekcja):
        skrypt = ("import ctypes,sys;x=ctypes.CDLL('libX11.so.6');"
                  "x.XOpenDisplay.restype=ctypes.c_void_p;"
                  "x.XInternAtom.argtypes=[ctypes.c_void_p,ctypes.c_char_p,ctypes.c_int];"
                  "x.XGetSelectionOwner.argtypes=[ctypes.c_void_p,ctypes.c_ulong];"
                  "d=x.XOpenDisplay(None);"
                  "sys.exit(0 if d and x.XGetSelectionOwner(d,x.XInternAtom(d,sys.argv[1].encode(),0)) else 1)")
        return subprocess.run(["python3", "-c", skrypt, selekcja], env=self.env).returncode == 0

    def uruchom_tray(self):
        self.uruchom("trayer", ["trayer", "--edge", "top", "--align", "right",
                                "--widthtype", "request", "--height", "28",
                                "--transparent", "false", "--SetDockType", "true"])
        return czekaj(lambda: self.wlasciciel_selekcji("_NET_SYSTEM_TRAY_S0"))

    def _pulse(self):
        konfiguracja = os.path.join(self.katalog, "serwer.pa")
        with open(konfiguracja, "w") as plik:
            plik.write("load-module module-native-protocol-unix\n"
                       "load-module module-null-sink sink_name=glosniki rate=48000 "
                       "sink_properties=device.description=Glosniki\n"
                       "set-default-sink glosniki\n")
        self.uruchom("pulseaudio", ["pulseaudio", "-n", "-F", konfiguracja, "--daemonize=no",
                                    "--exit-idle-time=-1", "--system=no", "--disallow-exit",
                                    "--realtime=no", "--high-priority=no",
                                    "--log-target=stderr"])
        if not czekaj(lambda: self.pactl("info") is not None):
            raise RuntimeError("pulseaudio does not answer")

    def pactl(self, *argumenty):
        wynik = subprocess.run(["pactl"] + list(argumenty), env=self.env,
                               capture_output=True, text=True)
        return wynik.stdout if wynik.returncode == 0 else None

    # --- the player --------------------------------------------------------

    def przygotuj_utwor(self, tytul="Fala testowa", wykonawca="Tandorn",
                        album="Pulpit", sekundy=120):
        """A tagged file of pink noise under a 1 kHz tone, with cover.png beside it."""
        katalog = os.path.join(self.katalog, "muzyka")
        os.makedirs(katalog, exist_ok=True)
        plik = os.path.join(katalog, "utwor.ogg")
        szum = os.path.join(katalog, "szum.wav")
        ton = os.path.join(katalog, "ton.wav")
        for wyjscie, zrodlo in ((szum, ["pinknoise"]), (ton, ["sine", "1000"])):
            subprocess.run(["sox", "-n", "-r", "48000", "-c", "2", wyjscie, "synth",
                            str(sekundy)] + zrodlo + ["vol", "0.25"], check=True, env=self.env)
        subprocess.run(["sox", "-m", szum, ton, "--comment", "TITLE=" + tytul,
                        "--add-comment", "ARTIST=" + wykonawca, "--add-comment",
                        "ALBUM=" + album, plik], check=True, env=self.env)
        os.remove(szum)
        os.remove(ton)
        subprocess.run(["convert", "-size", "300x300", "gradient:#d2603a-#2a3f8f",
                        "-fill", "#f2d16b", "-draw", "circle 150,150 150,80",
                        os.path.join(katalog, "cover.png")], check=True, env=self.env)
        return plik

    def uruchom_mpv(self, plik):
        return self.uruchom("mpv", ["mpv", "--no-config",
                                    "--script=/usr/lib/mpv-mpris/mpris.so", "--ao=pulse",
                                    "--no-video", "--no-terminal", "--keep-open=yes",
                                    "--loop-file=inf", "--idle=yes", plik])

    # --- the screen --------------------------------------------------------

    def zrzut(self, sciezka, okno="root"):
        subprocess.run(["import", "-window", okno, sciezka], env=self.env, check=True)
        return sciezka

    def xdotool(self, *argumenty):
        # "mousemove --sync" waits for the pointer to move: to where it already
        # is, it waits out xdotool's own limit (about 15 s) instead.
        if (len(argumenty) == 4 and argumenty[:2] == ("mousemove", "--sync") and
                self.wskaznik() == (int(argumenty[2]), int(argumenty[3]))):
            return ""
        wynik = subprocess.run(["xdotool"] + [str(a) for a in argumenty], env=self.env,
                               capture_output=True, text=True)
        return wynik.stdout.strip() if wynik.returncode == 0 else None

    def wskaznik(self):
        """Where the pointer is: (x, y), or None."""
        wynik = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=self.env,
                               capture_output=True, text=True)
        pola = dict(l.split("=", 1) for l in wynik.stdout.splitlines() if "=" in l)
        try:
            return int(pola["X"]), int(pola["Y"])
        except (KeyError, ValueError):
            return None


def czas_procesora(pid):
    """User + system CPU seconds of a process, from /proc."""
    with open("/proc/%d/stat" % pid) as plik:
        pola = plik.read().rsplit(")", 1)[1].split()
    return (int(pola[11]) + int(pola[12])) / os.sysconf("SC_CLK_TCK")


def pamiec_rezydentna(pid):
    """Resident memory of a process in MiB, from /proc."""
    with open("/proc/%d/statm" % pid) as plik:
        return int(plik.read().split()[1]) * os.sysconf("SC_PAGE_SIZE") / 2**20
