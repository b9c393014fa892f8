// The yardstick of the frame benchmarks (bench/frame_cpu.py): the plainest Qt
// animation of a wave's size, a translucent tool window 520x180 repainting a
// 500x60 antialiased path filled with a gradient on a 16 ms timer, written as
// the Qt documentation's examples would write it.
#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace {

class Animacja : public QWidget {
public:
    Animacja() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
        setAttribute(Qt::WA_TranslucentBackground);
        resize(520, 180);
        connect(&zegar_, &QTimer::timeout, this, [this] {
            faza_ += 0.12;
            update();
        });
        zegar_.start(16);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(10, 60, 500, 60);
        QPainterPath sciezka;
        sciezka.moveTo(r.left(), r.center().y());
        for (int i = 0; i <= 48; ++i) {
            const double x = r.left() + r.width() * i / 48;
            const double h = r.height() / 2 * (0.5 + 0.5 * std::sin(faza_ + i * 0.4));
            sciezka.lineTo(x, r.center().y() - h);
        }
        for (int i = 48; i >= 0; --i) {
            const double x = r.left() + r.width() * i / 48;
            const double h = r.height() / 2 * (0.5 + 0.5 * std::sin(faza_ + i * 0.4));
            sciezka.lineTo(x, r.center().y() + h);
        }
        sciezka.closeSubpath();
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, QColor::fromRgbF(0.24f, 0.88f, 0.66f));
        g.setColorAt(1, QColor::fromRgbF(0.16f, 0.78f, 0.91f));
        p.fillPath(sciezka, g);
    }

private:
    QTimer zegar_;
    double faza_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Animacja okno;
    okno.move(100, 100);
    okno.show();
    return QApplication::exec();
}
