#pragma once

// The view benchmarks' application and model: one offscreen widget application, and a
// model over the benchmark book of monthly things on 14 March 2025, with the widget
// environment in English at the large text size.

#include "bench/ThingBook.hpp"
#include "bench/ViewServices.hpp"
#include "bench/WidgetApplication.hpp"
#include "tests/support/services/MemoryCalendarStore.hpp"

#include <memory>

namespace norvalle::bench {

struct ViewBook : private WithWidgetApplication, ViewServices {
    explicit ViewBook(int thingCount) {
        defaults.setString("today", "2025-03-14");
        model = makeModel(calendar, content);
        GlobalState state = thingBook(thingCount, 0, "2025-01-01T00:00:00.000Z", "mac-bench");
        model->commit([&](GlobalState& current, const std::string&, const std::string&) {
            current = std::move(state);
        });
    }

    CalendarService calendar{std::make_shared<MemoryCalendarStore>(zone), zone};
    const ContentLibrary content{NORVALLE_RESOURCE_DIR, "en"};
    std::unique_ptr<AppModel> model;
};

} // namespace norvalle::bench
