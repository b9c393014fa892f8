#include "Tandorn/app/PlatformaLinux.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tandorn"));
    // The platform services come before anything that uses them and stay
    // until the process ends.
    const PlatformaLinux platforma;
    QTextStream(stdout) << "Tandorn: the application window is not built yet; nothing to show.\n";
    return 0;
}
