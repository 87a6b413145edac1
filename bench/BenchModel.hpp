#pragma once

// The application model of the model benchmarks: over a book in a temporary folder,
// with the system clock, an active application, English texts, a sync driver that
// only counts, an empty calendar store and the shipped slot rules and content.

#include "app/model/AppModel.hpp"
#include "bench/ModelServices.hpp"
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
        if (today)
            services_.defaults.setString("today", *today);
        model_ = services_.makeModel(calendar_, content_, folder);
    }

    AppModel& model() { return *model_; }
    Clock& clock() { return services_.clock; }

    // Sets the whole state through a commit, so that the book holds it as a loaded
    // book would, and waits for the write.
    void load(GlobalState state) {
        model_->commit([&](GlobalState& current, const std::string&, const std::string&) {
            current = std::move(state);
        });
        model_->stateStore().database.sync([](BookDatabase&) {});
    }

private:
    ModelServices services_;
    CalendarService calendar_{std::make_shared<MemoryCalendarStore>(services_.zone),
                              services_.zone};
    const ContentLibrary content_{NORVALLE_RESOURCE_DIR, "en"};
    std::unique_ptr<AppModel> model_;
};

} // namespace norvalle::bench
