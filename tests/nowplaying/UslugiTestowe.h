#pragma once

// Every platform service as a double, with the record that hands them to the
// objects under test (Stan, Odtwarzacze). Declare it before those objects so
// it outlives them.

#include "Tandorn/platform/Uslugi.h"
#include "tests/nowplaying/Atrapy.h"
#include "tests/support/ZegarTestowy.h"

struct UslugiTestowe {
    ZegarTestowy zegar;
    AtrapaUruchamiacza uruchamiacz;
    AtrapaRejestru rejestr;
    AtrapaPobieracza pobieracz;
    RejestratorAdresow adresy;
    platforma::Uslugi uslugi{zegar, rejestr, uruchamiacz, pobieracz, adresy};

    operator const platforma::Uslugi&() const { return uslugi; }
};
