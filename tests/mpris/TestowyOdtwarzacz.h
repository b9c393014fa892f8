#pragma once

#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>

#include <mutex>

// A player of the tests behind a generated MPRIS adaptor. Its properties are
// the object's dynamic properties (the adaptor reads and writes them by
// name); its methods record what they were asked. Lives on its own thread.
class TestowyOdtwarzacz final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // "PlayPause", "SetPosition /track 42000000", ... in call order.
    QStringList wywolania() const;

public Q_SLOTS:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong Offset);
    void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position);
    void OpenUri(const QString& Uri);

Q_SIGNALS:
    void Seeked(qlonglong Position);

private:
    void zapisz(const QString& wywolanie);

    mutable std::mutex m_;
    QStringList wywolania_;
};
