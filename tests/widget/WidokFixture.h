#pragma once

// The widget view over a state object wired to doubles (scripted players, a cover downloader,
// a simulated engine, a test clock), inside a host window on the offscreen platform.

#include "Tandorn/wave/TDWidokFali.h"
#include "Tandorn/widget/WidokWidzetu.h"
#include "tests/nowplaying/StanFixture.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>

#include <memory>

class WidokTest : public StanTest {
protected:
    // A Spotify track by default: 61.9 s of 3:25, paused (no time moves), volume 70.
    static odpowiedzi::Utwor piosenka() {
        odpowiedzi::Utwor u;
        u.id = QStringLiteral("spotify:track:abc");
        u.tytul = QStringLiteral("Harvest Moon <b>Live</b> & more");
        u.wykonawca = QStringLiteral("Neil Young");
        u.album = QStringLiteral("Unplugged (1993)");
        u.dlugoscMs = 205000;
        u.pozycja = 61.9;
        u.stan = QStringLiteral("paused");
        u.glosnosc = 70;
        return u;
    }

    // A cover of warm and cool bands, so the blur and the colours have something to show.
    static QImage okladka() {
        QImage obraz(300, 300, QImage::Format_RGB32);
        QPainter p(&obraz);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 300, 300);
        g.setColorAt(0, QColor(0xE0, 0x6A, 0x2B));
        g.setColorAt(0.5, QColor(0x8E, 0x2D, 0x6F));
        g.setColorAt(1, QColor(0x1F, 0x5F, 0xB0));
        p.fillRect(obraz.rect(), g);
        p.setBrush(QColor(0xF5, 0xD0, 0x4A));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(200, 110), 55, 55);
        return obraz;
    }

    // The state publishes the reading and its cover.
    void zOdczytem(const odpowiedzi::Utwor& u = piosenka()) {
        gra(Zrodlo::spotify, u);
        poll();
        if (!pobieracz.zadania.empty() && pobieracz.zadania.back().potem) {
            pobieracz.odpowiedz(pobieracz.zadania.size() - 1, okladka());
        }
        chwila();
    }

    // The view in a host window of the given size, laid out.
    widzet::WidokWidzetu& zbuduj(double W, double H) {
        okno = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        okno->setGeometry(300, 200, static_cast<int>(W), static_cast<int>(H));
        widok = new widzet::WidokWidzetu(*stan, QRectF(0, 0, W, H), okno.get());
        // A steady wave, independent of any sound.
        widok->fala()->setZrodloPoziomow([](double, bool, float* p) {
            for (int k = 0; k < 64; ++k) {
                p[k] = 0.25f + 0.6f * static_cast<float>(std::sin(3.14159 * k / 63.0));
            }
        });
        chwila();
        return *widok;
    }

    // The usual scene of the pointer tests: a reading, the view at 520 x 180 in a window
    // shown at 400, 300, its first fade over.
    void pokazUtwor() {
        zOdczytem();
        zbuduj(520, 180);
        okno->move(400, 300);
        okno->show();
        dokonczAnimacje();
    }

    // Waits for the view's queued refresh and the layout it asks for.
    void przetworz() {
        for (int i = 0; i < 3; ++i) {
            chwila();
        }
    }
    // Moves the clock past every running animation and lets their last frame run.
    void dokonczAnimacje() {
        zegar.przesun(0.3);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !widok->animacjaTrwa(); }, 2000));
    }

    // The view painted into a transparent image at 2 device pixels a point, written to the
    // test-output folder under `nazwa` when given.
    QImage obraz(const char* nazwa = nullptr, bool zFala = true) {
        if (zFala) {
            for (int i = 0; i < 60; ++i) {
                widok->fala()->klatkaReczna(1.0 / 60, 1000 + i / 60.0);
            }
        }
        QImage obraz(widok->size() * 2, QImage::Format_ARGB32_Premultiplied);
        obraz.setDevicePixelRatio(2);
        obraz.fill(Qt::transparent);
        widok->render(&obraz, QPoint(), QRegion(), QWidget::DrawChildren);
        if (nazwa) {
            const QString folder = qEnvironmentVariable("TANDORN_TEST_OUTPUT", QDir::tempPath());
            QDir().mkpath(folder);
            obraz.save(folder + QStringLiteral("/widzet-") + QString::fromLatin1(nazwa) +
                       QStringLiteral(".png"));
        }
        return obraz;
    }

    std::unique_ptr<QWidget> okno;
    widzet::WidokWidzetu* widok = nullptr;
};
