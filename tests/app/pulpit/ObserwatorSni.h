#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

#include <optional>

// A StatusNotifierWatcher of the test's own with a host registered, so that
// a Qt program on the same bus shows its tray item as a StatusNotifierItem
// and registers it here.
class ObserwatorSni : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostJest)
    Q_PROPERTY(int ProtocolVersion READ wersja)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ elementy)
public:
    bool hostJest() const { return true; }
    int wersja() const { return 0; }
    QStringList elementy() const { return elementy_; }

    ~ObserwatorSni() override {
        if (polaczenie_) {
            polaczenie_->unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
            polaczenie_->unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
        }
    }

    bool zarejestruj(QDBusConnection polaczenie) {
        polaczenie_ = polaczenie;
        return polaczenie.registerObject(QStringLiteral("/StatusNotifierWatcher"), this,
                                         QDBusConnection::ExportAllSlots |
                                             QDBusConnection::ExportAllProperties) &&
               polaczenie.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString& usluga) { elementy_ << usluga; }
    void RegisterStatusNotifierHost(const QString&) {}

private:
    QStringList elementy_;
    std::optional<QDBusConnection> polaczenie_;
};
