"""The widget's edge drag with real pointer events: a resize holds the mouse until the left
button goes up, whatever else is pressed meanwhile."""

import time

from ekran import wytnij


def prawy_w_trakcie_zmiany_rozmiaru(krok):
    """A right click during an edge drag opens no menu; the left release ends the drag, so
    later plain moves leave the frame alone; the widget dims again once the pointer leaves.
    `krok` is the running step of the desktop run (its helpers and assertions)."""
    pulpit = krok.pulpit
    okno = krok.widzet_gotowy()
    x, y, w, h = krok.ramka(okno)
    el, _ = krok.elementy(okno)
    krawedz = (x + w - 3, y + h // 2)
    pulpit.xdotool("mousemove", "--sync", *krawedz)
    time.sleep(0.3)
    pulpit.xdotool("mousedown", 1)
    for i in range(1, 9):
        pulpit.xdotool("mousemove", krawedz[0] - 10 * i, krawedz[1])
        time.sleep(0.04)
    time.sleep(0.3)
    krok.assertLess(krok.ramka(okno)[2], w - 40, "the right edge did not follow the pointer")

    pulpit.xdotool("click", 3)
    time.sleep(0.6)
    krok.assertFalse(krok.menu(), "a right click during the resize opened the menu")
    # The left button is still down: the drag goes on.
    pulpit.xdotool("mousemove", krawedz[0] - 100, krawedz[1])
    time.sleep(0.3)
    krok.assertLess(abs(krok.ramka(okno)[2] - (w - 100)), 8,
                    "the drag stopped at the right click: %s" % (krok.ramka(okno),))
    pulpit.xdotool("mouseup", 1)
    time.sleep(0.4)
    po = krok.ramka(okno)
    krok.zrzut("prawy-w-trakcie")

    # Plain moves afterwards resize nothing.
    pulpit.xdotool("mousemove", po[0] + po[2] // 2, po[1] + po[3] // 2)
    time.sleep(0.3)
    pulpit.xdotool("mousemove", po[0] + 30, po[1] + 30)
    time.sleep(0.3)
    krok.assertEqual(krok.ramka(okno), po, "plain moves went on resizing")
    krok.assertFalse(krok.menu())

    # Away from the widget it dims again: the desktop shows through its title's place.
    tytul = krok.elementy(okno)[0]["tytul"]
    pelny = wytnij(krok.env, *tytul)
    pulpit.xdotool("mousemove", "--sync", 5, pulpit.rozmiar[1] - 5)
    time.sleep(1.8)
    przygaszony = wytnij(krok.env, *tytul)
    krok.zrzut("prawy-w-trakcie-przygaszony")
    krok.assertGreater(pelny.roznica(przygaszony), 10, "the widget did not dim after the resize")
