#include "Tandorn/app/KorzenAplikacji.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tandorn"));
    // Every service and state object, made in order and torn down in reverse
    // when main returns (see KorzenAplikacji.h).
    KorzenAplikacji korzen;
    QTextStream(stdout) << "Tandorn: the application window is not built yet; nothing to show.\n";
    return 0;
}
