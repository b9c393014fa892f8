#pragma once

#include <QKeySequence>
#include <QObject>

#include <functional>

class QWidget;

// The application-wide editing keys with the desktop's standard bindings:
// undo, redo, cut, copy, paste and select all go to the focused text field
// (of a panel or the welcome window), and close window closes the window
// that has the focus. There is no visible menu bar. Installed on the
// application once; main thread only.
class SkrotyEdycji : public QObject {
    Q_OBJECT
public:
    struct Skrot {
        QKeySequence klawisze;
        const char* akcja; // a slot of the text field, or nullptr for closing the window
    };
    // In the order of the edit menu they stand for.
    static const std::vector<Skrot>& skroty();

    explicit SkrotyEdycji(QObject* rodzic = nullptr);
    // Windows that close window leaves alone (the widget).
    std::function<bool(const QWidget& okno)> nieZamykaj;

    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
};
