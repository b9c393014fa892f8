#pragma once

// An appearance panel over a state object wired to test doubles and settings
// in a temporary store, with the size tiles' calls recorded.

#include "Tandorn/panels/ModelPanelu.h"
#include "Tandorn/panels/PanelWygladu.h"
#include "tests/nowplaying/StanFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWindow>

#include <memory>
#include <vector>

class PanelTest : public StanTest {
protected:
    PanelTest() : model(magazyn) {}

    PanelWygladu& otworz() {
        panel = std::make_unique<PanelWygladu>(
            *stan, ustawienia, [this](const Rozmiar& r) { rozmiary.push_back(r); }, model);
        panel->show();
        przetworz();
        return *panel;
    }

    // Lets the queued refresh run, then the layout pass it asks for.
    static void przetworz() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

    template <typename T = QWidget> T* element(const QString& nazwa) const {
        T* w = panel->findChild<T*>(nazwa);
        EXPECT_NE(w, nullptr) << nazwa.toStdString();
        return w;
    }
    // A click in the middle of a control, then the turn of the event loop on
    // which the panel refreshes.
    void kliknij(const QString& nazwa) {
        QWidget* w = element(nazwa);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << nazwa.toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        przetworz();
    }
    // The store as the next run would read it.
    QVariant naDysku(const QString& klucz) {
        magazyn.zapiszTeraz();
        platforma::MagazynUstawien ponownie(magazyn.sciezka());
        return ponownie.objectForKey(klucz);
    }
    // A control as the panel shows it, on the panel's background.
    QImage obrazElementu(QWidget* w) const {
        przetworz();
        return panel->grab(QRect(w->mapTo(panel.get(), QPoint(0, 0)), w->size())).toImage();
    }
    // Whether a tile is drawn selected: its face is near white, not a faint grey.
    bool pokazanyJakoWybrany(QWidget* kafel) const {
        const QImage obraz = obrazElementu(kafel);
        return obraz.pixelColor(obraz.width() / 2, 2).red() > 200;
    }
    // The mouse on the panel's window at a point of a control, so Qt routes
    // the event to whatever is under it there.
    void mysz(QEvent::Type typ, QWidget* w, QPoint p) {
        QWindow* okno = panel->windowHandle();
        const QPoint wOknie = w->mapTo(panel.get(), p);
        if (typ == QEvent::MouseButtonPress) {
            QTest::mousePress(okno, Qt::LeftButton, {}, wOknie);
        } else if (typ == QEvent::MouseMove) {
            QTest::mouseMove(okno, wOknie);
        } else {
            QTest::mouseRelease(okno, Qt::LeftButton, {}, wOknie);
        }
        przetworz();
    }
    // The panel as a picture in the test-output folder.
    QImage zapisz(const QString& nazwa) const {
        przetworz();
        const QImage obraz = panel->grab().toImage();
        const QString folder = qEnvironmentVariable("TANDORN_TEST_OUTPUT", QStringLiteral("."));
        QDir().mkpath(folder);
        EXPECT_TRUE(obraz.save(folder + QStringLiteral("/panel-wygladu-") + nazwa +
                               QStringLiteral(".png")));
        return obraz;
    }

    ModelPanelu model;
    std::unique_ptr<PanelWygladu> panel;
    std::vector<Rozmiar> rozmiary;
};
