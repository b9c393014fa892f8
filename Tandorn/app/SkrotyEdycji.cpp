#include "Tandorn/app/SkrotyEdycji.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

const std::vector<SkrotyEdycji::Skrot>& SkrotyEdycji::skroty() {
    static const std::vector<Skrot> lista{
        {QKeySequence(Qt::CTRL | Qt::Key_Z), "undo"},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), "redo"},
        {QKeySequence(Qt::CTRL | Qt::Key_X), "cut"},
        {QKeySequence(Qt::CTRL | Qt::Key_C), "copy"},
        {QKeySequence(Qt::CTRL | Qt::Key_V), "paste"},
        {QKeySequence(Qt::CTRL | Qt::Key_A), "selectAll"},
        {QKeySequence(Qt::CTRL | Qt::Key_W), nullptr},
    };
    return lista;
}

SkrotyEdycji::SkrotyEdycji(QObject* rodzic) : QObject(rodzic) {}

bool SkrotyEdycji::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
    if (zdarzenie->type() != QEvent::KeyPress || !obiekt->isWidgetType()) {
        return false;
    }
    const auto* klawisz = static_cast<QKeyEvent*>(zdarzenie);
    const QKeySequence wcisniete(klawisz->keyCombination());
    QWidget* fokus = QApplication::focusWidget();
    // Each key press reaches the filter once for every widget it travels
    // through; only the one aimed at the focused widget counts.
    if (!fokus || obiekt != fokus) {
        return false;
    }
    for (const Skrot& s : skroty()) {
        if (s.klawisze != wcisniete) {
            continue;
        }
        if (!s.akcja) {
            QWidget* okno = fokus->window();
            if (nieZamykaj && nieZamykaj(*okno)) {
                return false;
            }
            okno->close();
            return true;
        }
        // The text fields' own slots; a widget without one lets the key go on.
        const QByteArray sygnatura = QByteArray(s.akcja) + "()";
        if (fokus->metaObject()->indexOfSlot(sygnatura.constData()) < 0) {
            return false;
        }
        return QMetaObject::invokeMethod(fokus, s.akcja);
    }
    return false;
}
