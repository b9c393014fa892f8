/*
 * Starts one dbus-daemon child for the whole test run and publishes the address it prints, through
 * adres() and through the environment. Registration happens during static initialisation, so
 * GoogleTest finds the environment before it runs a test.
 */
#include "tests/mpris/BusSesji.h"

#include "tests/support/KoniecZRodzicem.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace bus_sesji {

namespace {

QString adresBusa;

class Srodowisko final : public ::testing::Environment {
public:
    void SetUp() override {
        demon_ = std::make_unique<QProcess>();
        demon_->setProgram(QStringLiteral("dbus-daemon"));
        // --nofork keeps the daemon as this QProcess's own child, so terminate and kill reach it.
        demon_->setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"),
                              QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        demon_->setProcessChannelMode(QProcess::SeparateChannels);
        konczZRodzicem(*demon_);
        demon_->start();
        ASSERT_TRUE(demon_->waitForStarted(5000)) << "dbus-daemon did not start";
        // Output may arrive in pieces: wait for a whole line, or until 5 s bring nothing new.
        while (!demon_->canReadLine() && demon_->waitForReadyRead(5000)) {
        }
        adresBusa = QString::fromUtf8(demon_->readLine()).trimmed();
        ASSERT_FALSE(adresBusa.isEmpty()) << "dbus-daemon gave no address";
        qputenv("DBUS_SESSION_BUS_ADDRESS", adresBusa.toUtf8());
    }
    void TearDown() override {
        demon_->terminate();
        if (!demon_->waitForFinished(3000)) {
            demon_->kill();
            demon_->waitForFinished(3000);
        }
        demon_.reset();
    }

private:
    std::unique_ptr<QProcess> demon_;
};

// GoogleTest takes ownership of the object and deletes it.
[[maybe_unused]] const auto* const srodowisko = ::testing::AddGlobalTestEnvironment(new Srodowisko);

} // namespace

QString adres() {
    return adresBusa;
}

} // namespace bus_sesji
