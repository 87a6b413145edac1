#pragma once

// The model over the application's own notification centre, shown through the desktop
// display on a private session bus with the test's own server. A test goes onto the bus
// first (NORVALLE_ON_PRIVATE_BUS), then makes the application there.

#include "app/services/FreedesktopNotificationDisplay.hpp"
#include "app/services/LocalNotificationCenter.hpp"
#include "tests/app/model/operations/OperationsFixture.hpp"
#include "tests/app/services/NotificationServer.hpp"
#include "tests/app/services/PrivateBus.hpp"

#include <QCoreApplication>
#include <memory>
#include <string>

namespace norvalle {

class DesktopNotificationFixture : public OperationsFixture {
public:
    int argc = 1;
    char name[5] = "test";
    char* argv[1] = {name};
    std::unique_ptr<QCoreApplication> app;

    void TearDown() override {
        model.reset();
        app.reset();
    }

    // The centre, kept in the test's folder, on the test's clock in Paris.
    std::shared_ptr<LocalNotificationCenter> desktopCenter() {
        return std::make_shared<LocalNotificationCenter>(
            temp / "notifications.json", std::make_shared<FreedesktopNotificationDisplay>(),
            std::shared_ptr<Clock>(&clock, [](Clock*) {}),
            [] { return std::string("Europe/Paris"); });
    }
};

} // namespace norvalle
