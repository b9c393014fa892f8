#pragma once

#include <QWidget>

namespace widzet {

// The widget's top-level window. It never takes keyboard focus and never becomes the active
// window, whatever is clicked in it: it is a tool window (no taskbar entry) that refuses focus
// and is shown without activating. Every other window setting (frame, stacking, translucency,
// desktops) is the shell's; `flagi` are added to the window's own.
class OknoWidzetu : public QWidget {
    Q_OBJECT
public:
    explicit OknoWidzetu(Qt::WindowFlags flagi = {}, QWidget* rodzic = nullptr);

    // The flags the window always keeps, whatever the shell adds.
    static constexpr Qt::WindowFlags flagiStale() {
        return Qt::Tool | Qt::WindowDoesNotAcceptFocus;
    }

    void setWindowFlags(Qt::WindowFlags flagi);
};

} // namespace widzet
