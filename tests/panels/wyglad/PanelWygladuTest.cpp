/*
 * Clicks through the appearance panel and checks what reaches the settings, which controls are
 * marked and which rows show. Control runs both ways: a click passes through the panel into
 * ustawienia, or for the size tiles into a callback, while a direct change of ustawienia has to
 * come back to the widgets. kliknij() and mysz() run the event loop themselves; after a direct
 * setter call przetworz() must run before widgets are read. Stored values are read with naDysku(),
 * which saves and reads them back through a second store object.
 */
#include "Tandorn/panels/Kafel.h"
#include "Tandorn/panels/NapisPanelu.h"
#include "Tandorn/panels/PrzelacznikPanelu.h"
#include "Tandorn/panels/WygladEdytorOpcji.h"
#include "Tandorn/panels/WygladProbkaPalety.h"
#include "Tandorn/platform/Teksty.h"
#include "tests/panels/wyglad/PanelFixture.h"

#include <QApplication>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Null and anything that is not a button read as not selected, so a missing name shows up through
// the expectation in element(), not here.
bool wybrany(QWidget* w) {
    auto* p = qobject_cast<QAbstractButton*>(w);
    return p && p->isChecked();
}

} // namespace

TEST_F(PanelTest, SzerokoscStalaAWysokoscZTresci) {
    // The style must be one with drawing options; under Styl::none the section with the dostosuj
    // header is hidden and cannot be clicked.
    ustawienia.setStyl(Styl::bars);
    otworz();
    EXPECT_EQ(panel->width(), PanelWygladu::szerokosc);
    EXPECT_EQ(panel->height(), panel->sizeHint().height());
    const int zwiniety = panel->height();
    kliknij(QStringLiteral("dostosuj"));
    EXPECT_GT(panel->height(), zwiniety + 100); // the editor's rows add to the height
    EXPECT_EQ(panel->width(), PanelWygladu::szerokosc);
    kliknij(QStringLiteral("dostosuj"));
    // Closing must give back exactly the first height, with no space left over from the hidden
    // rows.
    EXPECT_EQ(panel->height(), zwiniety);
}

TEST_F(PanelTest, KlikKafliZapisujeUstawienieIPrzesuwaZaznaczenie) {
    otworz();
    for (Styl s : wszystkie<Styl>()) {
        const QString nazwa = QStringLiteral("styl.") + tekstWartosci(s);
        kliknij(nazwa);
        EXPECT_EQ(ustawienia.styl(), s);
        EXPECT_EQ(naDysku(QStringLiteral("styl")).toString(), tekstWartosci(s));
        // Checks every tile after every click, so a mark left on the earlier style fails as well
        // as one missing on the new style.
        for (Styl inny : wszystkie<Styl>()) {
            EXPECT_EQ(wybrany(element(QStringLiteral("styl.") + tekstWartosci(inny))), inny == s)
                << nazwa.toStdString();
        }
    }

    struct Przypadek {
        const char* kafel;
        const char* klucz;
        QVariant zapis;
    };
    // The order matters. The none tile hides the width row, so pasek.0 has to bring it back before
    // the szerokosc tiles are clicked, as kliknij() refuses a hidden control. Within the sila and
    // tryb groups the later row takes the mark from the earlier one, which the checks after the
    // loop rely on.
    const std::vector<Przypadek> przypadki{
        {"pasek.1", "pasek.styl", QStringLiteral("none")},
        {"pasek.4", "pasek.styl", QStringLiteral("retro")},
        {"pasek.0", "pasek.styl", QStringLiteral("widzet")},
        {"szerokosc.szeroka", "pasek.szerokosc", QStringLiteral("szeroka")},
        {"szerokosc.waska", "pasek.szerokosc", QStringLiteral("waska")},
        {"sila.0", "przygaszanie.alfa", 0.3},
        {"sila.2", "przygaszanie.alfa", 0.8},
        {"tryb.samaFala", "tryb", QStringLiteral("samaFala")},
        {"tryb.odtwarzacz", "tryb", QStringLiteral("odtwarzacz")},
    };
    ustawienia.setStyl(Styl::wave); // so the status-bar rows show
    przetworz();
    for (const auto& p : przypadki) {
        const QString kafel = QString::fromLatin1(p.kafel);
        kliknij(kafel);
        EXPECT_EQ(naDysku(QString::fromLatin1(p.klucz)), p.zapis) << p.kafel;
        EXPECT_TRUE(wybrany(element(kafel))) << p.kafel;
    }
    // These were marked when clicked inside the loop; the later click in the same group must have
    // cleared them.
    EXPECT_FALSE(wybrany(element(QStringLiteral("tryb.samaFala"))));
    EXPECT_FALSE(wybrany(element(QStringLiteral("sila.0"))));
}

TEST_F(PanelTest, PrzelacznikiZapisujaPrzeciwienstwo) {
    otworz();
    struct Przypadek {
        const char* przelacznik;
        const char* klucz;
        QVariant wylaczony;
        QVariant wlaczony;
    };
    // Only napis stores a bool; the other two store words, so each row spells out both values. The
    // barwyPaska switch sits among the status-bar rows, which the default state has to keep
    // showing for the click to work.
    const std::vector<Przypadek> przypadki{
        {"barwyPaska", "pasek.barwy", QStringLiteral("jednobarwna"), QStringLiteral("widzet")},
        {"przygaszanie", "przygaszanie", QStringLiteral("nigdy"), QStringLiteral("auto")},
        {"napis", "napisUtworu", false, true},
    };
    for (const auto& p : przypadki) {
        const QString nazwa = QString::fromLatin1(p.przelacznik);
        ASSERT_TRUE(wybrany(element(nazwa))) << p.przelacznik; // all three start on
        kliknij(nazwa);
        EXPECT_EQ(naDysku(QString::fromLatin1(p.klucz)), p.wylaczony) << p.przelacznik;
        EXPECT_FALSE(wybrany(element(nazwa)));
        // The second click shows that the switch writes its on value too, and leaves the default
        // in place for the next row.
        kliknij(nazwa);
        EXPECT_EQ(naDysku(QString::fromLatin1(p.klucz)), p.wlaczony) << p.przelacznik;
        EXPECT_TRUE(wybrany(element(nazwa)));
    }
}

TEST_F(PanelTest, ProbkiWybierajaPaleteAKafelRozmiaruWolaNaRozmiar) {
    otworz();
    // Fetched once and reused after every click, which holds only because the panel updates its
    // swatches in place.
    const auto probki =
        panel->findChildren<WygladProbkaPalety*>(QRegularExpression(QStringLiteral("^paleta\\.")));
    EXPECT_EQ(probki.size(), 15);
    // With custom third, the colour editor has to appear and, on mint, disappear again.
    for (const char* id : {"ice", "cover", "custom", "mint"}) {
        const QString nazwa = QStringLiteral("paleta.") + QString::fromLatin1(id);
        kliknij(nazwa);
        EXPECT_EQ(naDysku(QStringLiteral("paleta")).toString(), QString::fromLatin1(id));
        // The colours header names the palette.
        EXPECT_EQ(element<NapisPanelu>(QStringLiteral("nazwaPalety"))->tekst(),
                  platforma::tekst(QStringLiteral("paleta.") + QString::fromLatin1(id)));
        for (auto* p : probki) {
            // This is the swatch's own wybrany(), not the helper at the top.
            EXPECT_EQ(p->wybrany(), p->objectName() == nazwa) << p->objectName().toStdString();
        }
        // The custom editor shows exactly while the user palette is in use.
        EXPECT_EQ(element(QStringLiteral("edytorBarw"))->isVisible(),
                  QLatin1String(id) == "custom");
    }

    for (const Rozmiar& r : Konfig::rozmiary()) {
        kliknij(QStringLiteral("rozmiar.") + r.id);
        // A size tile only makes the call; it must not keep a checked mark after the click.
        EXPECT_FALSE(wybrany(element(QStringLiteral("rozmiar.") + r.id)));
    }
    kliknij(QStringLiteral("rozmiar.mini")); // the current size again still calls
    // Five sizes and the repeated mini click. It asserts because the next lines index into the
    // vector.
    ASSERT_EQ(rozmiary.size(), 6u);
    EXPECT_EQ(rozmiary.front(), Konfig::rozmiary().front());
    EXPECT_EQ(rozmiary[4].id, QStringLiteral("vertical"));
    EXPECT_FALSE(naDysku(QStringLiteral("poprzedniRozmiar")).isValid()); // the panel stores nothing
}

TEST_F(PanelTest, ZaznaczenieIdzieZaZmianamiZZewnatrzBezPrzebudowy) {
    otworz();
    // Raw pointers in child order. The comparison at the end fails if a widget is replaced, added,
    // dropped or moved, even when the panel would look the same.
    const QList<QWidget*> przed = panel->findChildren<QWidget*>();
    QWidget* falaPaska = element(QStringLiteral("pasek.2"));

    ustawienia.setStyl(Styl::led);
    ustawienia.setStylPaska(QStringLiteral("bars"));
    ustawienia.setSilaPrzygaszenia(0.4); // matches no tile
    ustawienia.setTryb(Tryb::samaFala);
    ustawienia.setPaleta(QStringLiteral("no-such-palette"));
    // One turn after five setters: the refresh has to pick up all the changes together.
    przetworz();

    EXPECT_TRUE(wybrany(element(QStringLiteral("styl.led"))));
    EXPECT_FALSE(wybrany(element(QStringLiteral("styl.wave")))); // no stale mark
    EXPECT_TRUE(wybrany(element(QStringLiteral("pasek.3"))));
    EXPECT_FALSE(wybrany(falaPaska));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(wybrany(element(QStringLiteral("sila.%1").arg(i))));
    }
    EXPECT_TRUE(wybrany(element(QStringLiteral("tryb.samaFala"))));
    // An unknown palette id: the fallback palette's swatch and name.
    EXPECT_TRUE(wybrany(element(QStringLiteral("paleta.mint"))));
    EXPECT_EQ(element<NapisPanelu>(QStringLiteral("nazwaPalety"))->tekst(),
              platforma::tekst(QStringLiteral("paleta.mint")));

    // Updated in place: the same widgets, none added or dropped.
    EXPECT_EQ(panel->findChildren<QWidget*>(), przed);
}

TEST_F(PanelTest, WierszePaskaIDostosowanieWedlugStanu) {
    struct Przypadek {
        const char* stylPaska;
        Styl styl;
        Tryb tryb;
        bool wiersze;
        // Position of the tile expected to be marked: 0 is widzet, 1 none, 2 wave, 5 line.
        int kafel;
    };
    // The rows show when the status bar has something to draw. With none they are hidden; with
    // widzet the bar follows the widget's style, so Styl::none hides them in the player mode but
    // not in samaFala. A bar style of its own, such as line, shows them whatever the widget's
    // style.
    const std::vector<Przypadek> przypadki{
        {"none", Styl::wave, Tryb::odtwarzacz, false, 1},
        {"widzet", Styl::none, Tryb::odtwarzacz, false, 0},
        {"widzet", Styl::none, Tryb::samaFala, true, 0},
        {"widzet", Styl::bars, Tryb::odtwarzacz, true,
         0}, // no style tile, though bars is in effect
        {"line", Styl::none, Tryb::odtwarzacz, true, 5},
        {"", Styl::wave, Tryb::odtwarzacz, true, 2}, // unparsable: wave
    };
    // The panel opens once and takes the rows in turn, so sections have to return as well as
    // vanish. Each row sets all three values, leaving nothing over from the one before.
    otworz();
    for (const auto& p : przypadki) {
        ustawienia.setStylPaska(QString::fromLatin1(p.stylPaska));
        ustawienia.setStyl(p.styl);
        ustawienia.setTryb(p.tryb);
        przetworz();
        EXPECT_EQ(element(QStringLiteral("szerokosc.zwykla"))->isVisible(), p.wiersze)
            << p.stylPaska;
        EXPECT_EQ(element(QStringLiteral("barwyPaska"))->isVisible(), p.wiersze) << p.stylPaska;
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(wybrany(element(QStringLiteral("pasek.%1").arg(i))), i == p.kafel)
                << p.stylPaska << " tile " << i;
        }
        // Style none has no drawing options: the section is gone, header included.
        EXPECT_EQ(element(QStringLiteral("dostosowanie"))->isVisible(), p.styl != Styl::none);
        // Styl::none has a tile of its own, so a style is marked even in the rows where the
        // options are gone.
        EXPECT_TRUE(wybrany(element(QStringLiteral("styl.") + tekstWartosci(p.styl))));
    }
}

TEST_F(PanelTest, ProbkaOkladkiIdzieZaBarwamiOkladki) {
    otworz();
    auto* okladkowa = element<WygladProbkaPalety>(QStringLiteral("paleta.cover"));
    EXPECT_EQ(okladkowa->barwy(), Konfig::palety().front().barwy); // no cover yet

    odpowiedzi::Utwor u = utwor("a");
    u.okladka = QStringLiteral("ftp://x"); // no usable cover: the greys
    gra(Zrodlo::spotify, u);
    poll();
    przetworz();
    // The first check ties the swatch to the state object, the second pins down that the state
    // fell back to the greys.
    EXPECT_EQ(okladkowa->barwy(), stan->barwyOkladki());
    EXPECT_EQ(okladkowa->barwy(), okladka::szare());

    // The user palette's swatch shows the user's colours, not the table's.
    ustawienia.setBarwyWlasne({{0, 100, 50}, {120, 100, 50}, {240, 100, 50}});
    // The palette is not switched to custom here: its swatch must follow the user's colours
    // without being chosen.
    przetworz();
    EXPECT_EQ(element<WygladProbkaPalety>(QStringLiteral("paleta.custom"))->barwy(),
              ustawienia.barwyWlasneKolory());
}

TEST_F(PanelTest, OknoGospodarzaIdzieZaRozmiaremPanelu) {
    // As the shell hosts it: a pop-up window whose layout keeps it at the panel's size.
    QWidget okno(nullptr, Qt::Popup);
    auto* uklad = new QVBoxLayout(&okno);
    uklad->setContentsMargins(0, 0, 0, 0);
    // Fixes the window at the layout's size hint, so it grows and shrinks with the panel.
    uklad->setSizeConstraint(QLayout::SetFixedSize);
    ustawienia.setStyl(Styl::wave);
    // Built by hand because otworz() would show the panel as a window of its own. It still goes
    // into the fixture's member, which kliknij() and element() use.
    panel = std::make_unique<PanelWygladu>(
        *stan, ustawienia, [](const Rozmiar&) {}, model);
    uklad->addWidget(panel.get());
    okno.show();
    przetworz();
    EXPECT_EQ(okno.size(), QSize(PanelWygladu::szerokosc, panel->height()));
    const int zwiniety = okno.height();
    kliknij(QStringLiteral("dostosuj"));
    EXPECT_GT(okno.height(), zwiniety);
    EXPECT_EQ(okno.size(), panel->size());
    // addWidget() made okno the panel's parent, while the unique_ptr owns it too. okno dies at the
    // end of this test, before the fixture, and would delete the panel a first time, so the panel
    // has to go now. removeWidget() does not undo the parenting; the reset does, by destroying the
    // child first.
    uklad->removeWidget(panel.get());
    panel.reset();
}

// The strength tiles: the one shown selected is the tile within 0.01 of the
// stored strength, if any; they stay active while automatic dimming is off.
TEST_F(PanelTest, SilaPrzygaszeniaWidocznaIAktywnaBezAuto) {
    otworz();
    kliknij(QStringLiteral("przygaszanie"));
    ASSERT_EQ(ustawienia.przygaszanie(), Przygaszanie::nigdy);

    struct Przypadek {
        double sila;
        int wybrany; // -1: none
    };
    // Values lie on both sides of the limit: 0.305 is 0.005 from the 0.3 tile and marks it, 0.312
    // is 0.012 away and marks none; 0.788 misses 0.8 by the same 0.012. A distance of exactly 0.01
    // is left out, since rounding of doubles would decide it.
    const std::vector<Przypadek> przypadki{
        {0.3, 0},  {0.305, 0}, {0.2905, 0}, {0.312, -1}, {0.32, -1},  {0.4, -1},
        {0.5, -1}, {0.545, 1}, {0.555, 1},  {0.565, -1}, {0.788, -1}, {0.8, 2},
    };
    for (const auto& p : przypadki) {
        ustawienia.setSilaPrzygaszenia(p.sila);
        przetworz();
        for (int i = 0; i < 3; ++i) {
            QWidget* k = element(QStringLiteral("sila.%1").arg(i));
            // Looks at the drawn pixels, not at isChecked(), so a selected tile painted faded
            // while dimming is off would fail.
            EXPECT_EQ(pokazanyJakoWybrany(k), i == p.wybrany) << p.sila << " tile " << i;
        }
    }

    // A click on the window over each tile still chooses it.
    for (int i = 0; i < 3; ++i) {
        QWidget* k = element(QStringLiteral("sila.%1").arg(i));
        EXPECT_TRUE(k->isEnabled());
        mysz(QEvent::MouseButtonPress, k, k->rect().center());
        mysz(QEvent::MouseButtonRelease, k, k->rect().center());
        // The table ended on 0.8, so the click on tile 0 must really change the stored value; a
        // press that did not reach the tile would leave the old one.
        EXPECT_EQ(naDysku(QStringLiteral("przygaszanie.alfa")).toDouble(), silyPrzygaszenia()[i]);
        EXPECT_TRUE(pokazanyJakoWybrany(k)) << i;
    }
    // Choosing a strength must not turn automatic dimming back on.
    EXPECT_EQ(ustawienia.przygaszanie(), Przygaszanie::nigdy);
}
