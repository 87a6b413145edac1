#pragma once

// A model over a real book in a temporary folder, with a virtual clock, an application
// whose activity the test sets, English texts and a sync driver that counts changes.

#include "app/model/AppModel.hpp"
#include "tests/app/model/state/ActionFixture.hpp"
#include "tests/support/DiagnosticLines.hpp"

#include <QObject>
#include <functional>

namespace norvalle {

class AppModelFixture : public ::testing::Test {
public:
    TempFolder temp;
    MemoryDefaults defaults;
    std::filesystem::path folder = temp / "Norvalle";
    std::filesystem::path machineId = temp / "machine-id";
    // Friday 14 March 2025, 10:26:53 in Paris.
    VirtualClock clock{CommitFixture::at("2025-03-14T09:26:53.120Z")};
    FakeAppActivity activity{true};
    CountingChangeNotice syncChanges;
    std::unique_ptr<AppModel> model;

    void SetUp() override {
        writeFile(machineId, "machine-one\n");
        defaults.setString("deviceId", CommitFixture::deviceId);
        defaults.setString("deviceMachine", *DeviceIdentity::machineFingerprint(machineId));
    }

    void makeModel() {
        model = std::make_unique<AppModel>(AppModelServices{defaults, folder, machineId, clock,
                                                            activity, englishTexts(), syncChanges,
                                                            "Europe/Paris"});
    }

    // Counts the emissions of one of the model's signals.
    int& count(void (AppModel::*signal)()) {
        counters_.push_back(std::make_unique<int>(0));
        int& counter = *counters_.back();
        QObject::connect(model.get(), signal, [&counter] { ++counter; });
        return counter;
    }

private:
    std::vector<std::unique_ptr<int>> counters_;
};

} // namespace norvalle
