#include "core/calendar/ListedThing.hpp"

#include "core/base/CheckedArithmetic.hpp"
#include "core/calendar/DroppingClosed.hpp"
#include "core/text/UnicodeText.hpp"

#include <algorithm>
#include <string_view>

namespace norvalle::Engine {

namespace {

// Bookmarked first, then by urgency (absent as `later`), then an earlier due day
// before a later one and any due day before none, packed high bits first. Day
// numbers are clamped to the range date arithmetic keeps, well within the bits.
std::uint64_t orderRank(const Cycle& cycle) {
    constexpr int dayBits = 59;
    constexpr std::int64_t dayBias = std::int64_t{1} << (dayBits - 1);
    const auto urgency = static_cast<std::uint64_t>(cycle.urgency.value_or(Urgency::later));
    const std::uint64_t day = cycle.dueDate
                                  ? static_cast<std::uint64_t>(
                                        checked::clampDayNumber(cycle.dueDate->dayNumber) + dayBias)
                                  : 0;
    return (std::uint64_t{!cycle.bookmarked} << 63) | (urgency << 60) |
           (std::uint64_t{!cycle.dueDate} << dayBits) | day;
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

ListedThing::OrderKey::Text::Text(std::string_view source)
    : original(source),
      composed(text::isAscii(source) ? std::nullopt
                                     : std::optional<std::string>(text::composed(source))),
      head(view()) {}

int ListedThing::OrderKey::Text::compare(const Text& other) const {
    if (head != other.head) {
        return head < other.head ? -1 : 1;
    }
    // Equal heads of texts this short are equal texts.
    return head.isLong() ? view().compare(other.view()) : 0;
}

ListedThing::OrderKey::OrderKey(const Tracker& tracker, const Cycle& cycle)
    : rank_(orderRank(cycle)), person(Engine::person(tracker)), title(tracker.title) {}

int ListedThing::OrderKey::compareTexts(const OrderKey& other) const {
    // UTF-8 byte order of the composed forms is the canonical text order.
    if (const int order = person.compare(other.person); order != 0) {
        return order;
    }
    return title.compare(other.title);
}

int ListedThing::OrderKey::compareTexts(const Tracker& a, const Tracker& b) {
    if (const int order = Text(Engine::person(a)).compare(Text(Engine::person(b))); order != 0) {
        return order;
    }
    return Text(a.title).compare(Text(b.title));
}

bool ListedThing::OrderKey::operator<(const OrderKey& other) const {
    if (rank_ != other.rank_) {
        return rank_ < other.rank_;
    }
    return compareTexts(other) < 0;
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
