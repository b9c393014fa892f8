#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tandorn"));
    QTextStream(stdout) << "Tandorn: the application window is not built yet; nothing to show.\n";
    return 0;
}
