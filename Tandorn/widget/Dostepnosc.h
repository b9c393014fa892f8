#pragma once

class QObject;

namespace widzet {

// Installs, once, the accessibility interfaces of the widget's controls: the label is static
// text named by its text, the button and the hint bubble are buttons whose press runs their
// action, the slider is a slider whose value is its percentage. The controls call it when
// they are made.
void zainstalujDostepnosc();

// Tells accessibility clients that a slider's value changed.
void zglosZmianeWartosci(QObject* suwak, double wartosc);

} // namespace widzet
