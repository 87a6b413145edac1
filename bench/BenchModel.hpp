#pragma once

// The application model of the model benchmarks: over a book in a temporary folder,
// with the system clock, an active application, English texts, a sync driver that
// only counts, an empty calendar store and the shipped slot rules and content.

#include "app/clock/SystemClock.hpp"
#include "app/model/AppModel.hpp"
#include "tests/support/FakeAppActivity.hpp"
#include "tests/support/FakeSyncDriver.hpp"
#include "tests/support/MemoryDefaults.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/services/MemoryCalendarStore.hpp"

#include <QCoreApplication>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace norvalle::bench {

// The one application of the benchmark program; never destroyed.
inline QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "model_bench";
    static char* argv[] = {name, nullptr};
    static auto* app = new QCoreApplication(argc, argv);
    return *app;
}

// A base, so that the application exists before the clock, whose timers need it.
struct WithApplication {
    WithApplication() { application(); }
};

class BenchModel : private WithApplication {
public:
    // `today` overrides the day the model reads, as the "today" launch argument does.
    // The book and the machine id are kept in `folder` if given, so that another model
    // may open the book after this one; else in a folder of its own.
    explicit BenchModel(std::optional<std::string> today = std::nullopt,
                        std::optional<std::filesystem::path> folder = std::nullopt) {
        const std::filesystem::path root = folder.value_or(temp_.path());
        writeFile(root / "machine-id", "machine-one\n");
        if (today)
            defaults_.setString("today", *today);
        model_ = std::make_unique<AppModel>(AppModelServices{
            defaults_, root / "Norvalle", root / "machine-id", clock_, activity_, texts_, sync_,
            "Europe/Paris", calendar_, BookingEvents::Timing{"09:00", 60},
            SlotRules::load(NORVALLE_RESOURCE_DIR), content_, nullptr});
    }

    AppModel& model() { return *model_; }
    Clock& clock() { return clock_; }

    // Sets the whole state through a commit, so that the book holds it as a loaded
    // book would, and waits for the write.
    void load(GlobalState state) {
        model_->commit([&](GlobalState& current, const std::string&, const std::string&) {
            current = std::move(state);
        });
        model_->stateStore().database.sync([](BookDatabase&) {});
    }

private:
    TempFolder temp_;
    MemoryDefaults defaults_;
    SystemClock clock_;
    FakeAppActivity activity_{true};
    const LocaleTexts texts_{NORVALLE_TRANSLATION_DIR, DisplayLocale{"en", "US"}};
    SyncDriverLog syncLog_;
    FakeSyncFactory sync_{syncLog_};
    CalendarService calendar_{std::make_shared<MemoryCalendarStore>()};
    const ContentLibrary content_{NORVALLE_RESOURCE_DIR, "en"};
    std::unique_ptr<AppModel> model_;
};

} // namespace norvalle::bench
