#pragma once

#include <QWidget>

namespace widzet {

// The dimming opacity of the widget. The widget view keeps it as a property of its own, and
// every control below the view paints with it, so one value fades them all without an
// offscreen pass per control.
inline constexpr char wlasnoscKrycia[] = "krycieWidzetu";

// The opacity of the nearest ancestor (the widget itself included) that carries one; 1 when
// none does.
inline double krycieWidzetu(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property(wlasnoscKrycia);
        if (v.isValid()) {
            return v.toDouble();
        }
    }
    return 1.0;
}

} // namespace widzet
