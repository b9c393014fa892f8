/*
 * Queues work for the application object's thread, so it never runs inside the call itself.
 */
#include "Tandorn/platform/GlownyWatek.h"

#include <QCoreApplication>
#include <QPointer>

namespace platforma {

namespace {

void wyslij(std::function<void()> praca, bool strzezony, QPointer<const QObject> straz) {
    // The guard is checked on the main thread, where the guarded object dies.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [praca = std::move(praca), strzezony, straz = std::move(straz)] {
            if (strzezony && !straz) {
                return;
            }
            praca();
        },
        Qt::QueuedConnection);
}

} // namespace

void naGlownymWatku(std::function<void()> praca, const QObject* straznik) {
    wyslij(std::move(praca), straznik != nullptr, QPointer<const QObject>(straznik));
}

void naGlownymWatku(std::function<void()> praca, QPointer<const QObject> straznik) {
    // Guarded even when the pointer is already null: here that means the object is gone and the
    // work is dropped, while a null raw pointer above means no guard.
    wyslij(std::move(praca), true, std::move(straznik));
}

} // namespace platforma
