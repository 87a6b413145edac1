#include "core/calendar/ListedThing.hpp"

#include "core/calendar/DroppingClosed.hpp"
#include "core/text/UnicodeText.hpp"

#include <algorithm>
#include <string_view>

namespace norvalle::Engine {

namespace {

int urgencyRank(const Cycle& cycle) {
    return static_cast<int>(cycle.urgency.value_or(Urgency::later));
}

std::string_view person(const Tracker& tracker) {
    if (tracker.contactId) {
        return *tracker.contactId;
    }
    if (tracker.groupId) {
        return *tracker.groupId;
    }
    return {};
}

// Negative when a comes first, positive when b does, 0 when the due days agree.
int compareDue(const std::optional<CalendarDate>& a, const std::optional<CalendarDate>& b) {
    if (a && b) {
        return *a < *b ? -1 : (*b < *a ? 1 : 0);
    }
    return a ? -1 : (b ? 1 : 0);
}

} // namespace

ListedThing ListedThing::make(Tracker tracker, Cycle cycle, std::vector<Occurrence> occurrences) {
    if (closesAny(occurrences)) {
        occurrences = droppingClosed(occurrences);
    }
    return {std::move(tracker), std::move(cycle), std::move(occurrences)};
}

bool ListedThing::precedes(const Tracker& aTracker, const Cycle& aCycle, const Tracker& bTracker,
                           const Cycle& bCycle) {
    if (aCycle.bookmarked != bCycle.bookmarked) {
        return aCycle.bookmarked;
    }
    if (urgencyRank(aCycle) != urgencyRank(bCycle)) {
        return urgencyRank(aCycle) < urgencyRank(bCycle);
    }
    if (const int due = compareDue(aCycle.dueDate, bCycle.dueDate); due != 0) {
        return due < 0;
    }
    if (const int order = text::canonicalCompare(person(aTracker), person(bTracker)); order != 0) {
        return order < 0;
    }
    return text::canonicalCompare(aTracker.title, bTracker.title) < 0;
}

bool ListedThing::precedes(const ListedThing& a, const ListedThing& b) {
    return precedes(a.tracker, a.cycle, b.tracker, b.cycle);
}

std::vector<ListedThing> listedOrder(std::vector<ListedThing> things) {
    std::stable_sort(things.begin(), things.end(), [](const ListedThing& a, const ListedThing& b) {
        return ListedThing::precedes(a, b);
    });
    return things;
}

} // namespace norvalle::Engine
