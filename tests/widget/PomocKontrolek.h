#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPair>
#include <QWidget>

#include <functional>

// Helpers of the control tests: pictures of controls, a contact sheet for a person to look
// at, a counter of paints, and a background view that records the clicks reaching it.
namespace pomoc {

// The widget's dark glass, approximately, under every picture.
inline const QColor kTloWidzetu(30, 30, 36);

inline QString folderWynikow() {
    const QString folder = qEnvironmentVariable("TANDORN_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(folder);
    return folder;
}

// A w × h picture (points) at `dpr`, on `tlo`, painted by `maluj` with the painter at the
// picture's origin.
inline QImage obraz(QSizeF rozmiar, double dpr, const std::function<void(QPainter&)>& maluj,
                    const QColor& tlo = kTloWidzetu) {
    QImage obraz((rozmiar * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    obraz.setDevicePixelRatio(dpr);
    obraz.fill(tlo);
    QPainter p(&obraz);
    maluj(p);
    return obraz;
}

// The colour at a point (in points) of a picture of any density.
inline QColor piksel(const QImage& obraz, double x, double y) {
    const double dpr = obraz.devicePixelRatio();
    return obraz.pixelColor(static_cast<int>(x * dpr), static_cast<int>(y * dpr));
}

// One row of captioned pictures per entry, written to the test-output folder.
struct Arkusz {
    QList<QPair<QString, QImage>> pola;

    void dodaj(const QString& podpis, const QImage& obraz) { pola.append({podpis, obraz}); }

    void zapisz(const QString& nazwa, int naWiersz = 4) const {
        int szerokoscPola = 0;
        int wysokoscPola = 0;
        for (const auto& pole : pola) {
            const QSizeF s = pole.second.deviceIndependentSize();
            szerokoscPola = std::max(szerokoscPola, static_cast<int>(s.width()) + 20);
            wysokoscPola = std::max(wysokoscPola, static_cast<int>(s.height()) + 34);
        }
        szerokoscPola = std::max(szerokoscPola, 150);
        const int wiersze = static_cast<int>((pola.size() + naWiersz - 1) / naWiersz);
        const double dpr = pola.isEmpty() ? 1 : pola.front().second.devicePixelRatio();
        QImage arkusz(QSize(szerokoscPola * naWiersz, wysokoscPola * wiersze) * dpr,
                      QImage::Format_ARGB32_Premultiplied);
        arkusz.setDevicePixelRatio(dpr);
        arkusz.fill(QColor(70, 70, 78));
        QPainter p(&arkusz);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(10);
        p.setFont(font);
        p.setPen(Qt::white);
        for (int i = 0; i < pola.size(); ++i) {
            const QPointF rog((i % naWiersz) * szerokoscPola, (i / naWiersz) * wysokoscPola);
            p.drawText(QRectF(rog + QPointF(6, 2), QSizeF(szerokoscPola - 8, 14)),
                       Qt::AlignLeft | Qt::AlignVCenter, pola[i].first);
            p.drawImage(rog + QPointF(10, 20), pola[i].second);
        }
        p.end();
        arkusz.save(folderWynikow() + QLatin1Char('/') + nazwa + QStringLiteral(".png"));
    }
};

// Counts the paints a widget receives.
class LicznikMalowan : public QObject {
public:
    explicit LicznikMalowan(QWidget* widok) { widok->installEventFilter(this); }
    int ile = 0;

    // The paints that follow `zmiana` once the pending events have run.
    int po(const std::function<void()>& zmiana) {
        QCoreApplication::processEvents();
        const int przed = ile;
        zmiana();
        QCoreApplication::processEvents();
        return ile - przed;
    }

protected:
    bool eventFilter(QObject*, QEvent* zdarzenie) override {
        if (zdarzenie->type() == QEvent::Paint) {
            ++ile;
        }
        return false;
    }
};

// A top-level view standing for the widget view: it records the presses that reach it.
class Tlo : public QWidget {
public:
    Tlo() { resize(400, 200); }
    int klikniecia = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++klikniecia; }
};

} // namespace pomoc
