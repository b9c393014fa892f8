#pragma once

#include <QDBusContext>
#include <QObject>

#include <mutex>
#include <optional>
#include <sys/resource.h>

// The desktop's RealtimeKit as far as the sound layer uses it: two
// properties and the one method, which records what it was asked and the
// caller's RLIMIT_RTTIME at that moment (the caller is this same process).
// It grants nothing itself. Lives on a thread of its own.
class AtrapaRealtimeKit final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.RealtimeKit1")
    Q_PROPERTY(int MaxRealtimePriority READ MaxRealtimePriority)
    Q_PROPERTY(qlonglong RTTimeUSecMax READ RTTimeUSecMax)
public:
    struct Prosba {
        qulonglong watek = 0;
        uint priorytet = 0;
        rlimit limitCzasu{}; // RLIMIT_RTTIME when asked
    };

    AtrapaRealtimeKit(int najwyzszy, qlonglong czasUs, bool odmawia)
        : najwyzszy_(najwyzszy), czasUs_(czasUs), odmawia_(odmawia) {}

    int MaxRealtimePriority() const { return najwyzszy_; }
    qlonglong RTTimeUSecMax() const { return czasUs_; }

    std::optional<Prosba> prosba() const {
        std::lock_guard lock(m_);
        return prosba_;
    }

public Q_SLOTS:
    void MakeThreadRealtime(qulonglong thread, uint priority) {
        Prosba p{thread, priority, {}};
        getrlimit(RLIMIT_RTTIME, &p.limitCzasu);
        {
            std::lock_guard lock(m_);
            prosba_ = p;
        }
        if (odmawia_) {
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("not allowed"));
        }
    }

private:
    const int najwyzszy_;
    const qlonglong czasUs_;
    const bool odmawia_;
    mutable std::mutex m_;
    std::optional<Prosba> prosba_;
};
