/*
 * Loads both translation files once at construction and afterwards only moves them in and out of
 * the application's translator stack, with two flags recording what is installed. Direct lookups
 * in one file bypass that stack.
 */
#include "Tandorn/platform/Tlumaczenia.h"

#include <QCoreApplication>
#include <QThread>

namespace platforma {

Tlumaczenia::Tlumaczenia(const QString& katalog) {
    // A file that does not load leaves its translator empty: its ids read as themselves.
    (void)angielski_.load(QStringLiteral("tandorn_en.qm"), katalog);
    (void)polski_.load(QStringLiteral("tandorn_pl.qm"), katalog);
}

void Tlumaczenia::wybierz(const QString& jezyk) {
    const QCoreApplication* aplikacja = QCoreApplication::instance();
    if (!aplikacja || QThread::currentThread() != aplikacja->thread()) {
        return;
    }
    if (!angielskiWStosie_) {
        angielskiWStosie_ = QCoreApplication::installTranslator(&angielski_);
    }
    const bool polski = jezyk == u"pl";
    if (polski && !polskiWStosie_) {
        polskiWStosie_ = QCoreApplication::installTranslator(&polski_);
    } else if (!polski && polskiWStosie_) {
        // English stays installed here, so the next switch to Polish again puts Polish above it.
        QCoreApplication::removeTranslator(&polski_);
        polskiWStosie_ = false;
    }
}

QString Tlumaczenia::tekstW(const QString& jezyk, const QString& klucz) const {
    const QTranslator& plik = jezyk == u"pl" ? polski_ : angielski_;
    // Id-based texts carry no context, hence the null. The file is asked directly, so the other
    // language does not answer for a missing id.
    return plik.translate(nullptr, klucz.toUtf8().constData());
}

} // namespace platforma
