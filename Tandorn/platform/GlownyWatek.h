#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace platforma {

// Runs `praca` later on the main thread's event loop; callable from any
// thread. With a `straznik`, the work is dropped when that object (which
// lives on the main thread) is gone by the time the work would run; it must
// still be alive at this call, which takes hold of it.
void naGlownymWatku(std::function<void()> praca, const QObject* straznik = nullptr);
// The same with a hold taken earlier, where the object was known to be
// alive: work handed on to another thread carries this, never the raw
// pointer, which may dangle by the time that thread calls.
void naGlownymWatku(std::function<void()> praca, QPointer<const QObject> straznik);

} // namespace platforma
