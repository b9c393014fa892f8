#include "Tandorn/app/Pozycja.h"

Pozycja::Pozycja(QObject* rodzic) : QAction(rodzic) {
    connect(this, &QAction::triggered, this, &Pozycja::wykonaj);
}

Pozycja::Pozycja(const QString& tytul, bool zaznaczona, std::function<void()> blokPozycji,
                 QObject* rodzic)
    : Pozycja(rodzic) {
    // A '&' in a title is shown, not taken as a keyboard accelerator.
    QString tekst = tytul;
    setText(tekst.replace(u'&', QStringLiteral("&&")));
    setCheckable(zaznaczona);
    setChecked(zaznaczona);
    blok = std::move(blokPozycji);
}

void Pozycja::wykonaj() {
    if (blok) {
        blok();
    }
}
