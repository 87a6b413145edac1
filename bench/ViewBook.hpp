#pragma once

// The view benchmarks' application and model: one offscreen widget application, and a
// model over the benchmark book of monthly things on 14 March 2025, with the widget
// environment in English at the large text size.

#include "app/clock/SystemClock.hpp"
#include "app/model/AppModel.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "bench/ThingBook.hpp"
#include "bench/WidgetApplication.hpp"
#include "tests/support/FakeAppActivity.hpp"
#include "tests/support/FakeSyncDriver.hpp"
#include "tests/support/MemoryDefaults.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/services/MemoryCalendarStore.hpp"

#include <filesystem>
#include <memory>

namespace norvalle::bench {

struct ViewBook : private WithWidgetApplication {
    explicit ViewBook(int thingCount) {
        writeFile(temp.path() / "machine-id", "machine-one\n");
        defaults.setString("today", "2025-03-14");
        model = std::make_unique<AppModel>(AppModelServices{
            defaults, temp.path() / "Norvalle", temp.path() / "machine-id", clock, activity, texts,
            sync, "Europe/Paris", calendar, BookingEvents::Timing{"09:00", 60},
            SlotRules::load(NORVALLE_RESOURCE_DIR), content, nullptr});
        GlobalState state = thingBook(thingCount, 0, "2025-01-01T00:00:00.000Z", "mac-bench");
        model->commit([&](GlobalState& current, const std::string&, const std::string&) {
            current = std::move(state);
        });
    }

    ViewEnvironment environment() const {
        return {
            &texts, &styles, &symbols,
            std::make_shared<Look>(ColorScheme::light, TypeScale::fromDesktop(TextSize::large))};
    }

    TempFolder temp;
    MemoryDefaults defaults;
    SystemClock clock;
    FakeAppActivity activity{true};
    const LocaleTexts texts{NORVALLE_TRANSLATION_DIR, DisplayLocale{"en", "US"}};
    SyncDriverLog syncLog;
    FakeSyncFactory sync{syncLog};
    CalendarService calendar{std::make_shared<MemoryCalendarStore>()};
    const ContentLibrary content{NORVALLE_RESOURCE_DIR, "en"};
    const CategoryStyles styles{
        loadOriginalCategories(std::filesystem::path(NORVALLE_RESOURCE_DIR) / "categories.json"),
        texts.phrases()};
    const Symbols symbols{NORVALLE_RESOURCE_DIR};
    std::unique_ptr<AppModel> model;
};

} // namespace norvalle::bench
