#include "Tandorn/app/Kompozytor.h"
#include "Tandorn/app/NapisEkranowy.h"
#include "Tandorn/platform/Zegar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// An ordinary window that says where it was clicked.
class Tlo final : public QWidget {
protected:
    void mousePressEvent(QMouseEvent* e) override {
        std::printf("klik %d %d\n", e->position().toPoint().x(), e->position().toPoint().y());
        std::fflush(stdout);
    }
    void paintEvent(QPaintEvent*) override {}
};

} // namespace

// A window filling the screen with the caption shown over its middle for 30 s;
// prints "gotowe" once both are up, then "klik x y" for each click the window
// behind the caption receives. With the argument "tlo", only the window: a
// desktop of one colour for other windows to be seen against.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Tlo tlo;
    tlo.setWindowTitle(QStringLiteral("Pod napisem"));
    QPalette paleta = tlo.palette();
    paleta.setColor(QPalette::Window, QColor(40, 120, 60));
    tlo.setPalette(paleta);
    tlo.setAutoFillBackground(true);
    tlo.setGeometry(QGuiApplication::primaryScreen()->geometry());
    tlo.show();
    if (QCoreApplication::arguments().contains(QStringLiteral("tlo"))) {
        QTimer::singleShot(500, [] {
            std::printf("gotowe\n");
            std::fflush(stdout);
        });
        return QApplication::exec();
    }
    Kompozytor kompozytor;
    NapisEkranowy napis(platforma::zegarSystemu(), kompozytor);
    QTimer::singleShot(500, [&] {
        napis.pokaz(QStringLiteral("Caption title"), QStringLiteral("Caption artist"), nullptr, 30);
        QTimer::singleShot(700, [] {
            std::printf("gotowe\n");
            std::fflush(stdout);
        });
    });
    return QApplication::exec();
}
