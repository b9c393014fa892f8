#include "Tandorn/panels/Kafel.h"
#include "Tandorn/panels/ModelPanelu.h"
#include "Tandorn/panels/NapisPanelu.h"
#include "Tandorn/panels/PrzelacznikPanelu.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/platform/Teksty.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString plik(const QTemporaryDir& k) {
    return k.filePath(QStringLiteral("ustawienia.json"));
}

} // namespace

TEST(ModelPanelu, RozwiniecieTrwaPrzezPonowneUruchomienieAPunktNie) {
    QTemporaryDir katalog;
    {
        platforma::MagazynUstawien magazyn(plik(katalog));
        ModelPanelu model(magazyn);
        EXPECT_FALSE(model.dostosujOtwarte()); // first launch: the key is absent
        EXPECT_EQ(model.punkt(), 0);
        QSignalSpy ogloszenia(&model, &ModelPanelu::objectWillChange);
        model.setDostosujOtwarte(true);
        model.setPunkt(2);
        EXPECT_EQ(ogloszenia.count(), 2);
        EXPECT_EQ(model.punkt(), 2);
    }
    platforma::MagazynUstawien ponownie(plik(katalog));
    EXPECT_TRUE(ponownie.boolForKey(ModelPanelu::kluczDostosujOtwarte));
    ModelPanelu model(ponownie);
    EXPECT_TRUE(model.dostosujOtwarte());
    EXPECT_EQ(model.punkt(), 0);
}

TEST(ModelPanelu, KazdePrzypisanieZapisujeIOglaszaTakzeTakaSamaWartosc) {
    QTemporaryDir katalog;
    platforma::MagazynUstawien magazyn(plik(katalog));
    ModelPanelu model(magazyn);
    QSignalSpy ogloszenia(&model, &ModelPanelu::objectWillChange);
    model.setDostosujOtwarte(false);
    EXPECT_EQ(ogloszenia.count(), 1);
    EXPECT_TRUE(magazyn.objectForKey(ModelPanelu::kluczDostosujOtwarte).isValid());
    // The punkt is only published, never clamped or stored.
    model.setPunkt(7);
    EXPECT_EQ(model.punkt(), 7);
    EXPECT_FALSE(magazyn.objectForKey(QStringLiteral("panel.punkt")).isValid());
}

TEST(Kafel, KlikUruchamiaAkcjeRazIZaznaczenieZostajeWRekachWlasciciela) {
    int klikniecia = 0;
    Kafel kafel(QStringLiteral("Wave"), false, [&] { ++klikniecia; });
    kafel.resize(120, kafel.sizeHint().height());
    kafel.show();
    QTest::mouseClick(&kafel, Qt::LeftButton);
    EXPECT_EQ(klikniecia, 1);
    EXPECT_FALSE(kafel.wybrany()); // the owner decides what is selected
    kafel.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&kafel, Qt::Key_Space);
    QTest::keyClick(&kafel, Qt::Key_Return);
    EXPECT_EQ(klikniecia, 3);

    kafel.setWybrany(true);
    QAccessibleInterface* dostep = QAccessible::queryAccessibleInterface(&kafel);
    ASSERT_NE(dostep, nullptr);
    EXPECT_TRUE(dostep->state().selected);
    EXPECT_EQ(dostep->text(QAccessible::Name), QStringLiteral("Wave"));
}

// Two tiles sharing a narrow row: the long title is cut on one line, and the
// tile stays as tall as its neighbour.
TEST(Kafel, DlugaNazwaJestUcinanaWJednejLinii) {
    QWidget rzad;
    auto* uklad = new QHBoxLayout(&rzad);
    uklad->setContentsMargins(0, 0, 0, 0);
    auto* krotki = new Kafel(QStringLiteral("Wave"), false, {});
    auto* dlugi = new Kafel(
        QStringLiteral("A very long title that cannot fit in one small tile at all"), false, {});
    uklad->addWidget(krotki, 1);
    uklad->addWidget(dlugi, 1);
    rzad.resize(200, 60);
    rzad.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dlugi->height(), krotki->height());
    EXPECT_EQ(dlugi->width(), krotki->width()); // the row is shared, the title does not widen it

    // The long title takes the same rows as the short one: one line, cut.
    auto wierszeTekstu = [](Kafel* k) {
        const QImage obraz = k->grab().toImage();
        const QColor tlo = obraz.pixelColor(obraz.width() / 2, 1);
        int gora = obraz.height(), dol = -1;
        for (int y = 0; y < obraz.height(); ++y) {
            for (int x = 8; x < obraz.width() - 8; ++x) {
                if (obraz.pixelColor(x, y) != tlo) {
                    gora = std::min(gora, y);
                    dol = std::max(dol, y);
                }
            }
        }
        return std::pair{gora, dol};
    };
    const auto [gora, dol] = wierszeTekstu(dlugi);
    const auto [goraKrotkiego, dolKrotkiego] = wierszeTekstu(krotki);
    EXPECT_GT(dol, gora); // the title is drawn
    EXPECT_NEAR(gora, goraKrotkiego, 1);
    EXPECT_NEAR(dol, dolKrotkiego, 3); // the long title has a descender ("y") the short one lacks
}

TEST(PrzelacznikPanelu, KlikPodajePrzeciwienstwoTegoCoPokazuje) {
    PrzelacznikPanelu p(QStringLiteral("Auto"), true);
    std::vector<bool> zmiany;
    p.naZmiane = [&](bool w) { zmiany.push_back(w); };
    p.resize(200, p.sizeHint().height());
    p.show();
    QTest::mouseClick(&p, Qt::LeftButton);
    EXPECT_TRUE(p.wybrany()); // unchanged until the owner sets it
    p.setWybrany(false);
    QTest::mouseClick(&p, Qt::LeftButton);
    EXPECT_EQ(zmiany, (std::vector<bool>{false, true}));
}

// The three text styles as drawn on the panel's grey: where the text sits in
// its width, how bright it is, and what it reads.
TEST(NapisPanelu, StyleTekstuNaObrazie) {
    struct Przypadek {
        NapisPanelu* (*styl)(const QString&, QWidget*);
        const char* tekst;
        bool odLewej;  // aligned to the leading edge, else to the trailing one
        int szerokosc; // 0: as wide as the text
        double biel;   // the text's white opacity
    };
    const std::vector<Przypadek> przypadki{
        {naglowek, "panel.kolory", true, 0, 0.5},
        {etykieta, "Hue", true, 96, 0.7},
        {etykieta, "A row label far too long for its column", true, 96, 0.7},
        {liczba, "120%", false, 46, 0.85},
    };
    for (const auto& p : przypadki) {
        std::unique_ptr<NapisPanelu> n(p.styl(QString::fromLatin1(p.tekst), nullptr));
        n->resize(n->sizeHint());
        if (p.szerokosc) {
            EXPECT_EQ(n->width(), p.szerokosc) << p.tekst;
        }
        QImage obraz(n->size(), QImage::Format_ARGB32_Premultiplied);
        obraz.fill(QColor(23, 23, 23));
        n->render(&obraz, {}, {}, QWidget::RenderFlags());
        int lewa = obraz.width(), prawa = -1, najjasniej = 0;
        for (int x = 0; x < obraz.width(); ++x) {
            for (int y = 0; y < obraz.height(); ++y) {
                const int v = obraz.pixelColor(x, y).green();
                if (v > 40) {
                    lewa = std::min(lewa, x);
                    prawa = std::max(prawa, x);
                }
                najjasniej = std::max(najjasniej, v);
            }
        }
        if (p.odLewej) {
            EXPECT_LE(lewa, 2) << p.tekst;
        } else {
            EXPECT_GE(prawa, obraz.width() - 3) << p.tekst;
            EXPECT_GT(lewa, 8) << p.tekst;
        }
        EXPECT_LT(prawa, obraz.width()) << p.tekst;
        EXPECT_NEAR(najjasniej, 23 + p.biel * (255 - 23), 12) << p.tekst;
    }
    // Only the header looks its key up, upper-cased; the others show their text as given.
    std::unique_ptr<NapisPanelu> n(naglowek(QStringLiteral("panel.kolory")));
    EXPECT_EQ(n->tekst(), platforma::tekst(QStringLiteral("panel.kolory")).toUpper());
    EXPECT_NE(n->tekst(), QStringLiteral("PANEL.KOLORY"));
    std::unique_ptr<NapisPanelu> e(etykieta(QStringLiteral("panel.kolory")));
    EXPECT_EQ(e->tekst(), QStringLiteral("panel.kolory"));
}
