#include "Tandorn/platform/OtwieranieAdresow.h"

#include "Tandorn/platform/UstawieniaDzwieku.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace platforma {
namespace {

class OtwieraczPulpitu final : public OtwieraczAdresow {
public:
    bool otworz(const QUrl& adres) override {
        // The privacy pages: the sound settings for recording, nothing for the rest.
        if (const auto kotwica = kotwicaUstawienZgody(adres)) {
            if (*kotwica != QLatin1String("Privacy_AudioCapture")) {
                return false;
            }
            const auto program = programUstawienDzwieku(
                [](const QString& nazwa) { return QStandardPaths::findExecutable(nazwa); });
            return program && QProcess::startDetached(program->program, program->argumenty);
        }
        return QDesktopServices::openUrl(adres);
    }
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
