#pragma once

class QWidget;

// The start-up figure: with TANDORN_CZAS_STARTU set in the environment, one
// log line when `widok` is first painted, saying how long after `start`
// (monotonic seconds, taken on entry to main) that was. Otherwise nothing.
namespace czas_startu {

void mierz(QWidget& widok, double start);

} // namespace czas_startu
