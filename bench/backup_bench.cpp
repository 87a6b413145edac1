// The backup tab of an account with 100 devices, made and laid out offscreen at the
// settings window's width (target: under 30 ms).
#include "app/backup/BackupRunner.hpp"
#include "app/backup/BackupSettingsTab.hpp"
#include "app/clock/SystemClock.hpp"
#include "app/model/AppModel.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "bench/WidgetApplication.hpp"
#include "tests/support/FakeAppActivity.hpp"
#include "tests/support/FakeSyncDriver.hpp"
#include "tests/support/MemoryDefaults.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/services/MemoryCalendarStore.hpp"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace norvalle {
namespace {

// A model whose sync driver is on, signed into an account of 100 devices.
struct Account : private bench::WithWidgetApplication {
    // Members are built in this order and destroyed in reverse, after the base's application
    // exists. The folder, declared first, is thus destroyed last, once the model given paths
    // inside it is gone.
    TempFolder temp;
    MemoryDefaults defaults;
    SystemClock clock;
    FakeAppActivity activity{true};
    LocaleTexts texts{NORVALLE_TRANSLATION_DIR, DisplayLocale{"fr", "FR"}};
    SyncDriverLog log;
    FakeSyncFactory sync{log};
    // Must stay above the calendar, whose store and service are both built from it.
    DeviceZone zone{"Europe/Paris"};
    CalendarService calendar{std::make_shared<MemoryCalendarStore>(zone), zone};
    ContentLibrary content{NORVALLE_RESOURCE_DIR, "fr"};
    std::unique_ptr<AppModel> model;
    std::unique_ptr<BackupRunner> runner;
    Symbols symbols{NORVALLE_RESOURCE_DIR};
    // Keeps the addresses of the texts and symbols, so both are declared before it and outlive it.
    ViewEnvironment environment{&texts, nullptr, &symbols};

    Account() {
        // Written before the model is built, since the model is given this path.
        writeFile(temp / "machine-id", "machine-one\n");
        model = std::make_unique<AppModel>(
            AppModelServices{defaults, temp / "Norvalle", temp / "machine-id", clock, activity,
                             texts, sync, zone, calendar, BookingEvents::Timing{"09:00", 60},
                             SlotRules::load(NORVALLE_RESOURCE_DIR), content, nullptr});
        runner = std::make_unique<BackupRunner>(*model);
        const char* platforms[] = {"mac", "ios", "android", "windows", "linux"};
        SavedAccount saved;
        saved.email = "ada@example.org";
        saved.lastSuccess = clock.wallNow();
        // The device list is optional: it must hold an empty list before the loop can append
        // through it.
        saved.devices.emplace();
        // Platforms repeat every five devices, 20 of each: device 7 gets entry 2, android. Only
        // device 0 has its last field true.
        for (int index = 0; index < 100; ++index)
            saved.devices->push_back({"device-" + std::to_string(index),
                                      "Appareil n° " + std::to_string(index), platforms[index % 5],
                                      "2025-01-01T00:00:00Z", "2025-03-14T08:00:00.000Z",
                                      index == 0});
        // Done after the model is built from the sync factory that shares this log.
        log.driver->setSaved(saved);
        log.driver->setPhase(SyncPhase::on);
    }
};

void BM_TabOfAHundredDevicesLaidOut(benchmark::State& state) {
    // Static, so the account is built once, before the first timed loop, and reused when the
    // library calls this function again with more iterations.
    static Account account;
    for (auto _ : state) {
        // A new tab each time, so the timing includes its construction and its destruction.
        BackupSettingsTab tab({*account.model, *account.runner, account.clock, CloudLimits{}, {}},
                              account.environment);
        tab.resize(tab.sizeHint());
        // Showing lays out the tab and every row, as the settings window does.
        tab.show();
        benchmark::DoNotOptimize(tab.deviceRows().size());
    }
}
BENCHMARK(BM_TabOfAHundredDevicesLaidOut)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace norvalle
