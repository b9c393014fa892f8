/*
 * Sets up a muted tap on the given processes, a private aggregate device holding that tap, and a
 * callback on the device, then starts it. Each step needs the handle the one before it stored, so
 * wylacz takes them down in reverse. A zero handle means the step was not reached, which lets the
 * same teardown serve a full start and a partial one.
 */
#include "KorektorTestowy.h"

#include <QUuid>
#include <QVariantList>

using namespace platforma;

std::int32_t KorektorTestowy::wlacz(const std::vector<IdObiektuAudio>& procesy) {
    OpisTapu opis;
    opis.rodzaj = OpisTapu::Rodzaj::MiksProcesow;
    opis.procesy = procesy;
    opis.wyciszenie = OpisTapu::wyciszonyGdyTapniety;
    opis.nazwa = QStringLiteral("Tandorn");
    opis.uuid = QUuid::createUuid();
    opis.prywatny = true;
    if (const auto st = sprzet_.utworzTap(opis, &tap_)) {
        return st;
    }
    // The tap is tied to the device only by its uuid, written without braces; the subdevice list
    // stays empty.
    const QVariantMap opisAgregatu{
        {KluczAgregatu::nazwa, QStringLiteral("Tandorn")},
        {KluczAgregatu::uid, QUuid::createUuid().toString(QUuid::WithoutBraces)},
        {KluczAgregatu::prywatny, true},
        {KluczAgregatu::tapy,
         QVariantList{QVariantMap{{KluczAgregatu::dryf, true},
                                  {KluczAgregatu::uid, opis.uuid.toString(QUuid::WithoutBraces)}}}},
        {KluczAgregatu::podurzadzenia, QVariantList{}}};
    // On failure tap_ stays set, and wylacz or the destructor releases it.
    if (const auto st = sprzet_.utworzAgregat(opisAgregatu, &agregat_)) {
        return st;
    }
    const auto cisza = [](const ZnacznikCzasu*, const ListaBuforow*, const ZnacznikCzasu*,
                          ListaBuforow*, const ZnacznikCzasu*) {};
    if (const auto st = sprzet_.utworzProcedure(agregat_, QStringLiteral("app.tandorn.dzwiek"),
                                                cisza, &procedura_)) {
        return st;
    }
    return sprzet_.uruchomUrzadzenie(agregat_, procedura_, {});
}

void KorektorTestowy::wylacz() {
    // The procedure goes first because both calls on it still need agregat_. Zeroing each handle
    // makes a repeated call do nothing.
    if (procedura_) {
        sprzet_.zatrzymajUrzadzenie(agregat_, procedura_);
        sprzet_.zniszczProcedure(agregat_, procedura_);
        procedura_ = 0;
    }
    if (agregat_) {
        sprzet_.zniszczAgregat(agregat_);
        agregat_ = 0;
    }
    if (tap_) {
        sprzet_.zniszczTap(tap_);
        tap_ = 0;
    }
}

QString KorektorTestowy::odbiornik() const {
    return tap_ ? sprzet_.odbiornikTapu(tap_) : QString();
}
