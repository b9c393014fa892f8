#include "Tandorn/nowplaying/SilnikProcesu.h"

#include "Tandorn/engine/SilnikFali.h"

SilnikStanu& silnikProcesu() {
    // Made on first use and kept for the process, like the engine itself.
    static AdapterSilnika<TDSilnik> adapter(TDSilnik::wspolny());
    return adapter;
}
