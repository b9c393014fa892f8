#pragma once

#include <QObject>

#include <functional>

namespace platforma {

// Runs `praca` later on the main thread's event loop; callable from any
// thread. With a `straznik`, the work is dropped when that object (which
// lives on the main thread) is gone by the time the work would run.
void naGlownymWatku(std::function<void()> praca, const QObject* straznik = nullptr);

} // namespace platforma
