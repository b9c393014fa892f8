#pragma once

#include "Tandorn/nowplaying/SilnikStanu.h"

// The process's shared sound engine as the state object drives it.
SilnikStanu& silnikProcesu();
