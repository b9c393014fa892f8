#pragma once

#include <QDir>
#include <QImage>
#include <QWidget>

// A widget drawn into an image at a pixel density, saved under the test-output
// folder for a person to look at.
inline QImage obrazWidoku(QWidget& w, const QString& nazwa, double dpr = 1) {
    QImage obraz((QSizeF(w.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    obraz.setDevicePixelRatio(dpr);
    obraz.fill(Qt::transparent);
    w.render(&obraz);
    const QString folder = qEnvironmentVariable("TANDORN_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(folder);
    obraz.save(folder + QStringLiteral("/") + nazwa + QStringLiteral(".png"));
    return obraz;
}
