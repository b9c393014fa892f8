#pragma once

#include <QString>

namespace platforma {

// The user's configuration folder: $XDG_CONFIG_HOME, or ~/.config when that is
// unset or relative (a relative value is invalid and ignored).
QString katalogKonfiguracji();

} // namespace platforma
