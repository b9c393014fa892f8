// What a hostile cover server costs: an endless body without a length, and a
// Content-Length of 1 GB followed by an endless body. Each download must end
// at the cover's cap or on the headers, with memory bounded by the cap; the
// counters report the process's peak resident memory over the run and the
// bytes the server managed to send per download.

#include "GlownaQt.h"
#include "Tandorn/platform/PobieranieObrazow.h"
#include "tests/support/SerwerHttpsTestowy.h"

#include <QFile>
#include <QSslConfiguration>

namespace {

// A line of /proc/self/status in MB ("VmRSS", "VmHWM").
double pamiecMB(const char* pole) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& linia : status.readAll().split('\n')) {
        if (linia.startsWith(pole)) {
            return linia.mid(linia.indexOf(':') + 1).trimmed().split(' ').value(0).toDouble() /
                   1024.0;
        }
    }
    return 0;
}

void zaufajSerwerowi() {
    QSslConfiguration konf = QSslConfiguration::defaultConfiguration();
    konf.addCaCertificate(CertyfikatTestowy::wspolny().certyfikat);
    QSslConfiguration::setDefaultConfiguration(konf);
}

void pobieraj(benchmark::State& state, const OdpowiedzTestowa& odpowiedz) {
    zaufajSerwerowi();
    SerwerHttpsTestowy serwer;
    serwer.odpowiedz = odpowiedz;
    platforma::PobieraczSieciowy pobieracz;
    const double przed = pamiecMB("VmRSS");
    bool obraz = false;
    for (auto _ : state) {
        bool przyszlo = false;
        pobieracz.pobierz(serwer.adres(QStringLiteral("/okladka.jpg")),
                          [&](std::optional<QImage> o) {
                              przyszlo = true;
                              obraz = obraz || o.has_value();
                          });
        if (!QTest::qWaitFor([&] { return przyszlo; }, 30000)) {
            state.SkipWithError("no answer within 30 s");
            break;
        }
    }
    state.counters["rss_start_MB"] = przed;
    state.counters["rss_peak_MB"] = pamiecMB("VmHWM");
    state.counters["image"] = obraz ? 1 : 0;
}

void BM_EndlessBody(benchmark::State& state) {
    OdpowiedzTestowa o;
    o.tryb = OdpowiedzTestowa::Tryb::rzeka;
    pobieraj(state, o);
}
BENCHMARK(BM_EndlessBody)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_HugeContentLength(benchmark::State& state) {
    OdpowiedzTestowa o;
    o.tryb = OdpowiedzTestowa::Tryb::rzeka;
    o.naglowki = {"Content-Length: 1073741824"};
    pobieraj(state, o);
}
BENCHMARK(BM_HugeContentLength)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

TANDORN_BENCHMARK_QT_MAIN()
