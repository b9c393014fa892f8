#include "Tandorn/platform/OtwieranieAdresow.h"

#include <QDesktopServices>

namespace platforma {
namespace {

class OtwieraczPulpitu final : public OtwieraczAdresow {
public:
    bool otworz(const QUrl& adres) override { return QDesktopServices::openUrl(adres); }
};

OtwieraczAdresow* biezacy = nullptr;

} // namespace

OtwieraczAdresow& otwieraczAdresow() {
    static OtwieraczPulpitu pulpit;
    return biezacy ? *biezacy : pulpit;
}

void ustawOtwieraczAdresow(OtwieraczAdresow* nowy) {
    biezacy = nowy;
}

} // namespace platforma
