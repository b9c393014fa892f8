#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

// The desktop's sound settings, which stand in for the privacy settings the system's hints
// name: Linux has no permission for recording sound or for reading players, so the hint
// for silence opens the recording side of the sound settings where one is installed, and
// the automation hint has nothing to open.
namespace platforma {

// The settings page of a permission as the state object addresses it
// ("x-apple.systempreferences:com.apple.preference.security?<anchor>"); nothing for any
// other address.
std::optional<QString> kotwicaUstawienZgody(const QUrl& adres);

// A program with its arguments.
struct ProgramUstawien {
    QString program;
    QStringList argumenty;
};

// The first installed of the known sound settings programs (the PulseAudio volume control
// on its recording tab, its Qt twin, GNOME's and KDE's sound settings); `znajdz` gives the
// full path of an executable by name, or an empty text.
std::optional<ProgramUstawien>
programUstawienDzwieku(const std::function<QString(const QString&)>& znajdz);

} // namespace platforma
