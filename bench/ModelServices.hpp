#pragma once

// The services a benchmark's application model is made over: a temporary folder, defaults
// in memory, the system clock, an active application, English texts and a sync driver
// that only counts. The calendars and the content differ from benchmark to benchmark and
// are given to makeModel. The application must exist before these are made.

#include "app/clock/SystemClock.hpp"
#include "app/model/AppModel.hpp"
#include "tests/support/FakeAppActivity.hpp"
#include "tests/support/FakeSyncDriver.hpp"
#include "tests/support/MemoryDefaults.hpp"
#include "tests/support/TempFolder.hpp"

#include <filesystem>
#include <memory>
#include <optional>

namespace norvalle::bench {

struct ModelServices {
    TempFolder temp;
    MemoryDefaults defaults;
    SystemClock clock;
    FakeAppActivity activity{true};
    const LocaleTexts texts{NORVALLE_TRANSLATION_DIR, DisplayLocale{"en", "US"}};
    SyncDriverLog syncLog;
    FakeSyncFactory sync{syncLog};
    // The device's zone the model and its calendars read in.
    DeviceZone zone{"Europe/Paris"};

    // A model in Europe/Paris with the shipped slot rules, over the book and machine id
    // in `folder` (the temporary folder unless given); the calendars and the content
    // must outlive it.
    std::unique_ptr<AppModel> makeModel(CalendarService& calendar, const ContentLibrary& content,
                                        std::optional<std::filesystem::path> folder = {}) {
        return makeModel(defaults, calendar, content, folder.value_or(temp.path()));
    }
    // The same over other defaults, such as a file written as the program writes it.
    std::unique_ptr<AppModel> makeModel(UserDefaults& over, CalendarService& calendar,
                                        const ContentLibrary& content,
                                        const std::filesystem::path& folder) {
        writeFile(folder / "machine-id", "machine-one\n");
        return std::make_unique<AppModel>(
            AppModelServices{over, folder / "Norvalle", folder / "machine-id", clock, activity,
                             texts, sync, zone, calendar, BookingEvents::Timing{"09:00", 60},
                             SlotRules::load(NORVALLE_RESOURCE_DIR), content, nullptr});
    }
};

} // namespace norvalle::bench
