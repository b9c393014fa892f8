#include "Tandorn/engine/SilnikFali.h"
#include "Tandorn/nowplaying/SilnikStanu.h"

#include <gtest/gtest.h>

// The engine itself serves the state's operations through the adapter; no
// capture is started here.
TEST(AdapterSilnika, PrzekazujeDoSilnika) {
    TDSilnik silnik(nullptr, platforma::zegarSystemu());
    AdapterSilnika<TDSilnik> a(silnik);
    SilnikStanu& s = a;
    EXPECT_EQ(s.stan(), 0);
    s.setKorektor(true);
    EXPECT_TRUE(silnik.korektor());
    EXPECT_FALSE(s.korektorDziala()); // not capturing
    s.zatrzymaj();
    EXPECT_EQ(silnik.stan(), 0);
}
