#include "Tandorn/panels/Kafel.h"
#include "Tandorn/panels/ModelPanelu.h"
#include "Tandorn/panels/NapisPanelu.h"
#include "Tandorn/panels/PrzelacznikPanelu.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/platform/Teksty.h"

#include <QAccessible>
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
    EXPECT_TRUE(dostep->state().checked);
    EXPECT_EQ(dostep->text(QAccessible::Name), QStringLiteral("Wave"));
}

TEST(Kafel, DlugaNazwaNiePodwyzszaKafla) {
    Kafel krotki(QStringLiteral("Wave"), false, {});
    Kafel dlugi(QStringLiteral("A very long title that cannot fit in one small tile at all"), false,
                {});
    EXPECT_EQ(dlugi.sizeHint().height(), krotki.sizeHint().height());
    EXPECT_LE(dlugi.minimumSizeHint().width(), 10); // it takes the width of its cell, no more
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

TEST(NapisPanelu, StyleTekstu) {
    std::unique_ptr<NapisPanelu> n(naglowek(QStringLiteral("styl.wave")));
    EXPECT_EQ(n->tekst(), platforma::tekst(QStringLiteral("styl.wave")).toUpper());
    std::unique_ptr<NapisPanelu> e(etykieta(QStringLiteral("styl.wave")));
    EXPECT_EQ(e->tekst(), QStringLiteral("styl.wave")); // shown unchanged
    EXPECT_EQ(e->sizeHint().width(), 96);
    std::unique_ptr<NapisPanelu> l(liczba(QStringLiteral("120%")));
    EXPECT_EQ(l->sizeHint().width(), 46);
}
