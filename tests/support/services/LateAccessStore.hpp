#pragma once

#include "tests/support/services/MemoryCalendarStore.hpp"

#include <functional>
#include <vector>

namespace norvalle {

// A memory store that reads its access where it lists, later than the start waits for it:
// it starts as not determined, and each listing, with the access it read, waits in
// `answers` until the test gives it.
struct LateAccessStore : MemoryCalendarStore {
    using MemoryCalendarStore::MemoryCalendarStore;
    std::vector<std::function<void()>> answers;

    CalendarAuthorization authorizationAtStart() const override {
        return CalendarAuthorization::notDetermined;
    }
    void listCalendars(std::function<void(StoreCalendars)> listed) override {
        StoreCalendars read = calendarsNow();
        read.authorization = authorization();
        answers.push_back([listed, read] { listed(read); });
    }
};

} // namespace norvalle
