#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

// The PNG data of a small one-colour image, as a player or a server hands covers over.
inline QByteArray pngJednolity(int w, int h, QColor barwa) {
    QImage obraz(w, h, QImage::Format_RGB32);
    obraz.fill(barwa);
    QByteArray dane;
    QBuffer bufor(&dane);
    bufor.open(QIODevice::WriteOnly);
    obraz.save(&bufor, "PNG");
    return dane;
}
