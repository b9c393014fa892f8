/*
 * Records each call as text under a mutex, because the player lives on its own thread while tests
 * read the list from another. PlayPause is the one method here that also changes a property.
 */
#include "tests/mpris/TestowyOdtwarzacz.h"

QStringList TestowyOdtwarzacz::wywolania() const {
    // The copy is made while the lock is held, so later calls do not alter it.
    std::lock_guard lock(m_);
    return wywolania_;
}

void TestowyOdtwarzacz::zapisz(const QString& wywolanie) {
    std::lock_guard lock(m_);
    wywolania_.append(wywolanie);
}

void TestowyOdtwarzacz::Next() {
    zapisz(QStringLiteral("Next"));
}

void TestowyOdtwarzacz::Previous() {
    zapisz(QStringLiteral("Previous"));
}

void TestowyOdtwarzacz::Pause() {
    zapisz(QStringLiteral("Pause"));
}

void TestowyOdtwarzacz::PlayPause() {
    zapisz(QStringLiteral("PlayPause"));
    // An unset status gives an empty string, which counts as not playing, so the first toggle sets
    // "Playing".
    const bool gra = property("PlaybackStatus").toString() == QLatin1String("Playing");
    setProperty("PlaybackStatus", gra ? QStringLiteral("Paused") : QStringLiteral("Playing"));
}

void TestowyOdtwarzacz::Stop() {
    zapisz(QStringLiteral("Stop"));
}

void TestowyOdtwarzacz::Play() {
    zapisz(QStringLiteral("Play"));
}

void TestowyOdtwarzacz::Seek(qlonglong Offset) {
    zapisz(QStringLiteral("Seek %1").arg(Offset));
}

void TestowyOdtwarzacz::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position) {
    zapisz(QStringLiteral("SetPosition %1 %2").arg(TrackId.path()).arg(Position));
}

void TestowyOdtwarzacz::OpenUri(const QString& Uri) {
    zapisz(QStringLiteral("OpenUri %1").arg(Uri));
}
