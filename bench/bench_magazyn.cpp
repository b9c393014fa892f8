#include "Tandorn/platform/MagazynUstawien.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// What one change costs the settings store once written behind (a whole
// document, synced), and what loading costs at start-up: for a real document
// of a few kilobytes and for one at the largest size the store reads.
namespace {

QString plikORozmiarze(const QTemporaryDir& katalog, qint64 bajty) {
    const QString sciezka = katalog.filePath(QStringLiteral("ustawienia.json"));
    const QByteArray poczatek("{\"styl\": \"bars\", \"nieznany\": \"");
    const QByteArray koniec("\"}");
    QFile plik(sciezka);
    if (plik.open(QIODevice::WriteOnly)) {
        plik.write(poczatek + QByteArray(bajty - poczatek.size() - koniec.size(), 'x') + koniec);
    }
    return sciezka;
}

void BM_ZapisZmiany(benchmark::State& state) {
    QTemporaryDir katalog;
    platforma::MagazynUstawien m(plikORozmiarze(katalog, state.range(0)));
    double x = 0;
    for (auto _ : state) {
        m.setDouble(x += 1, QStringLiteral("wysokoscZFala"));
        m.zapiszTeraz();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ZapisZmiany)
    ->Arg(4 * 1024)
    ->Arg(platforma::MagazynUstawien::najwiekszyPlik)
    ->Unit(benchmark::kMillisecond);

void BM_Wczytanie(benchmark::State& state) {
    QTemporaryDir katalog;
    const QString sciezka = plikORozmiarze(katalog, state.range(0));
    for (auto _ : state) {
        platforma::MagazynUstawien m(sciezka);
        benchmark::DoNotOptimize(m.stringForKey(QStringLiteral("styl")));
    }
}
BENCHMARK(BM_Wczytanie)
    ->Arg(4 * 1024)
    ->Arg(platforma::MagazynUstawien::najwiekszyPlik)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
