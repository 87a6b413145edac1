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

} // namespace

ListedThing ListedThing::make(Tracker tracker, Cycle cycle, std::vector<Occurrence> occurrences) {
    if (closesAny(occurrences)) {
        occurrences = droppingClosed(occurrences);
    }
    return {std::move(tracker), std::move(cycle), std::move(occurrences)};
}

ListedThing::OrderKey::Text::Text(std::string_view source) : original(source) {
    if (!text::isAscii(source)) {
        composed = text::composed(source);
    }
}

ListedThing::OrderKey::OrderKey(const Tracker& tracker, const Cycle& cycle)
    : bookmarked(cycle.bookmarked), urgencyRank(Engine::urgencyRank(cycle)),
      hasDue(cycle.dueDate.has_value()), dueDay(cycle.dueDate ? cycle.dueDate->dayNumber : 0),
      person(Engine::person(tracker)), title(tracker.title) {}

bool ListedThing::OrderKey::operator<(const OrderKey& other) const {
    if (bookmarked != other.bookmarked) {
        return bookmarked;
    }
    if (urgencyRank != other.urgencyRank) {
        return urgencyRank < other.urgencyRank;
    }
    // A due day comes before none, an earlier one before a later one.
    if (hasDue != other.hasDue) {
        return hasDue;
    }
    if (dueDay != other.dueDay) {
        return dueDay < other.dueDay;
    }
    // UTF-8 byte order of the composed forms is the canonical text order.
    if (const int order = person.view().compare(other.person.view()); order != 0) {
        return order < 0;
    }
    return title.view() < other.title.view();
}

bool ListedThing::precedes(const Tracker& aTracker, const Cycle& aCycle, const Tracker& bTracker,
                           const Cycle& bCycle) {
    return OrderKey(aTracker, aCycle) < OrderKey(bTracker, bCycle);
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
