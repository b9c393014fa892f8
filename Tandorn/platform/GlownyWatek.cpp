#include "Tandorn/platform/GlownyWatek.h"

#include <QCoreApplication>
#include <QPointer>

namespace platforma {

void naGlownymWatku(std::function<void()> praca, const QObject* straznik) {
    // The guard is checked on the main thread, where the guarded object dies.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [praca = std::move(praca), strzezony = straznik != nullptr,
         straz = QPointer<const QObject>(straznik)] {
            if (strzezony && !straz) {
                return;
            }
            praca();
        },
        Qt::QueuedConnection);
}

} // namespace platforma
