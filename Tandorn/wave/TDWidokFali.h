#pragma once

#include "Tandorn/platform/Zegar.h"
#include "Tandorn/wave/MalarzFali.h"
#include "Tandorn/wave/PasmaFali.h"
#include "Tandorn/wave/SciezkiFali.h"
#include "Tandorn/wave/TDOpcjeFali.h"
#include "Tandorn/wave/TaktEkranu.h"
#include "Tandorn/wave/TloFali.h"
#include "Tandorn/wave/WygladFali.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

// The live visualisation: on every display frame it takes 64 levels, smooths
// them into its bands and redraws them in one of five styles. It never takes a
// click and is transparent where it draws nothing.
class TDSilnik;

class TDWidokFali : public QWidget {
    Q_OBJECT
public:
    // Fills `poziomy` (64 floats, 0..1, band 0 the lowest) for the frame shown at
    // host time `czas`; `pomocniczy` asks for the auxiliary (status-bar) stream.
    using ZrodloPoziomow = std::function<void(double czas, bool pomocniczy, float* poziomy)>;

    // The engine's levels as a view's source (the main stream, or the auxiliary
    // one of the status-bar wave). The engine must outlive every view reading it.
    static ZrodloPoziomow zSilnika(TDSilnik& silnik);

    enum class StanTaktu { brakLaczenia, dziala, wstrzymany };

    explicit TDWidokFali(QWidget* rodzic = nullptr);
    ~TDWidokFali() override;

    qint64 styl() const { return styl_; }
    void setStyl(qint64 styl);
    const QList<QColor>& barwy() const { return barwy_; }
    void setBarwy(const QList<QColor>& barwy);
    const TDOpcjeFali& opcje() const { return opcje_; }
    void setOpcje(const TDOpcjeFali& opcje);
    bool aktywny() const { return aktywny_; }
    void setAktywny(bool aktywny);
    qint64 maksFps() const { return maksFps_; }
    void setMaksFps(qint64 maksFps);
    double kryciaTla() const { return kryciaTla_; }
    void setKryciaTla(double krycia);
    qint64 stalaLiczbaPasm() const { return stalaLiczbaPasm_; }
    void setStalaLiczbaPasm(qint64 liczba);
    bool pomocniczy() const { return pomocniczy_; }
    void setPomocniczy(bool pomocniczy) { pomocniczy_ = pomocniczy; }
    std::optional<QColor> barwaSzczytow() const { return barwaSzczytow_; }
    void setBarwaSzczytow(const std::optional<QColor>& barwa);

    // A view drawn into images by its host (the status-bar wave) counts as being in a
    // window although it is never shown.
    void setRysowanyDoObrazow(bool tak);
    // Where the view's levels come from (zSilnika for the live wave; tests and
    // previews give their own). A view without a source shows silence.
    void setZrodloPoziomow(ZrodloPoziomow zrodlo) { zrodlo_ = std::move(zrodlo); }
    // The host clock of the frame times; the system's unless given another
    // (which then outlives the view).
    void setZegar(const platforma::Zegar& zegar) { zegar_ = &zegar; }

    void zeruj();
    QColor akcent() const;
    int pasmaDlaSzerokosci(double szerokosc) const;
    // Frame-rate range for a highest rate (0 or less: 480).
    static TaktEkranu::Zakres zakresFps(qint64 maksFps);

    // The display-link tick: one frame at the current host time.
    void klatka();
    // One frame with a given interval and host time.
    void klatkaReczna(double dt, double czas);
    void wygladz(const float* poziomy, double dt, double czas);
    void rysuj();

    // Paints the current frame at the painter's origin, `dpr` device pixels a point.
    void malujDo(QPainter& p, double dpr);
    // The current frame as an image of the view's size at `dpr` (composed once per
    // frame, in a buffer the view keeps).
    const QImage& obrazKlatki(double dpr);
    // Device pixels a point: the window's when shown, else 2.
    double skala() const;

    int liczbaPasm() const { return n_; }
    const pasmafali::StanPasm& pasma() const { return pasma_; }
    const SciezkiFali& sciezki() const { return sciezki_; }
    const WygladFali& wyglad() const { return wyglad_; }
    bool siatkaNieaktualna() const { return siatkaNieaktualna_; }
    StanTaktu stanTaktu() const;
    const TaktEkranu* takt() const { return takt_.data(); }

Q_SIGNALS:
    // A frame has been computed (the status-bar wave turns it into an image).
    void poKlatce();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    bool wOknie() const;
    void uklad();
    void sprawdzUklad();
    void ustawGradient();
    void ustawTakt();
    void ustawZakresFps();
    void nowaLiczbaPasm();
    void zmiana();
    void nowaKlatka();

    qint64 styl_ = 0;
    QList<QColor> barwy_;
    TDOpcjeFali opcje_;
    bool aktywny_ = false;
    qint64 maksFps_ = 0;
    double kryciaTla_ = 1;
    qint64 stalaLiczbaPasm_ = 0;
    bool pomocniczy_ = false;
    std::optional<QColor> barwaSzczytow_;

    pasmafali::StanPasm pasma_;
    int n_ = 48;
    bool siatkaNieaktualna_ = true;
    QPointer<TaktEkranu> takt_;
    double ostatniaKlatka_ = 0;
    bool rysowanyDoObrazow_ = false;
    QSize ulozony_{-1, -1};
    unsigned wersja_ = 0; // changes with everything the picture shows
    ZrodloPoziomow zrodlo_;
    const platforma::Zegar* zegar_ = &platforma::zegarSystemu();
    std::array<float, stylfali::maksPasm> poziomy_{};

    WygladFali wyglad_;
    SciezkiFali sciezki_;
    MalarzFali malarz_;
    TloFali* tlo_;
    std::pair<int, int> wierszeKlatki_{0, -1}; // pixel rows the last frame shown drew on
};
