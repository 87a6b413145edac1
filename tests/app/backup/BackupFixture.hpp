#pragma once

// Two whole models of one account against the HTTPS test service, with the backup's
// runner on the first, in a widget application made before the models.

#include "app/backup/BackupRunner.hpp"
#include "tests/app/backup/BackupApplication.hpp"
#include "tests/app/sync/TwoModels.hpp"
#include "tests/support/SQLiteProbe.hpp"

namespace norvalle {

class BackupFixture : private ApplicationFirst, public TwoModels {
public:
    ModelDevice& first = addModel("machine-one");
    ModelDevice& second = addModel("machine-two");
    std::unique_ptr<BackupRunner> runner;

    void SetUp() override { runner = std::make_unique<BackupRunner>(first.model()); }

    // The device cannot reach the service: the path is down and every request fails.
    void goOffline(ModelDevice& device) {
        device.network.report(false);
        service.addFault({.path = "*", .times = -1, .status = 503, .code = "network"});
    }

    // The other model of the account as the first one's device list names it.
    AccountDevice secondAsListed() {
        EXPECT_EQ(await([&](auto done) { first.sync().refreshDevices(done); }), std::nullopt);
        for (const AccountDevice& device :
             first.sync().devices().value_or(std::vector<AccountDevice>{}))
            if (!device.current)
                return device;
        ADD_FAILURE() << "no other device listed";
        return {};
    }

    std::int64_t linesOnDisk(ModelDevice& device) {
        SQLiteProbe probe(device.temp / "Norvalle" / "book.sqlite");
        return std::stoll(probe.value("SELECT count(*) FROM line"));
    }

    // Waits until the runner asks for an alert, and gives it.
    std::optional<BackupRunner::Alert> nextAlert(const std::function<void()>& start) {
        std::optional<BackupRunner::Alert> alert;
        const auto connection =
            QObject::connect(runner.get(), &BackupRunner::alertDue,
                             [&alert](BackupRunner::Alert due) { alert = due; });
        start();
        waitUntil([&alert] { return alert.has_value(); });
        QObject::disconnect(connection);
        settleAll();
        return alert;
    }

    // Runs the event loop until the first model has signed out and every request ended.
    void waitForSignOut() {
        EXPECT_TRUE(waitUntil([this] { return first.sync().phase() == SyncPhase::off; }));
        settleAll();
    }
};

} // namespace norvalle
