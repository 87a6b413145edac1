// Gathering and placing the whole-day items of the visible days.
#include "app/agenda/WholeDayEntries.hpp"

#include "app/model/AppModel.hpp"
#include "core/agenda/SeriesFold.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <set>
#include <unordered_set>

namespace norvalle {
namespace {

std::string secondsText(std::int64_t seconds) {
    std::array<char, 64> buffer{};
    const double value = static_cast<double>(seconds);
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    std::string text(buffer.data(), result.ptr);
    if (text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

// A whole-day event's item beside its event.
struct WholeDayEvent {
    WholeDayItem item;
    AgendaEvent event;
};

// Of a series' occurrences whose days overlap one another, the first (by first day)
// stands for the others, which are left out (see SeriesFold); the others keep their
// order.
std::vector<WholeDayEvent> withoutFoldedDays(std::vector<WholeDayEvent> events) {
    std::vector<const WholeDayEvent*> byFirstDay;
    byFirstDay.reserve(events.size());
    for (const WholeDayEvent& whole : events)
        byFirstDay.push_back(&whole);
    std::stable_sort(byFirstDay.begin(), byFirstDay.end(),
                     [](const WholeDayEvent* a, const WholeDayEvent* b) {
                         return a->item.first < b->item.first;
                     });
    const std::vector<const WholeDayEvent*> standing =
        withoutFoldedOccurrences(std::move(byFirstDay), [](const WholeDayEvent* whole) {
            return SeriesPiece{whole->item.first.dayNumber,
                               std::max(whole->item.last, whole->item.first).dayNumber + 1,
                               whole->event.calendarId, whole->event.eventIdentifier};
        });
    if (standing.size() == events.size())
        return events;
    const std::unordered_set<const WholeDayEvent*> stands(standing.begin(), standing.end());
    std::vector<WholeDayEvent> kept;
    for (WholeDayEvent& whole : events)
        if (stands.contains(&whole))
            kept.push_back(std::move(whole));
    return kept;
}

} // namespace

std::string wholeDayEventId(const AgendaEvent& event) {
    return "event-" + event.eventIdentifier + "-" + secondsText(secondsOf(event.occurrenceStart));
}

std::pair<CalendarDate, CalendarDate> wholeDayEventDays(const DayBridge& calendar,
                                                        const AgendaEvent& event) {
    const Instant lastMoment =
        std::max(event.occurrenceEnd - std::chrono::seconds{1}, event.occurrenceStart);
    return {calendar.day(event.occurrenceStart), calendar.day(lastMoment)};
}

std::vector<WholeDayEntry> wholeDayEntries(const AppModel& model,
                                           const std::vector<CalendarDate>& days) {
    if (days.empty())
        return {};
    const DayBridge calendar = model.deviceCalendar();
    std::vector<WholeDayEvent> events;
    std::set<std::string> seen;
    for (const CalendarDate day : days) {
        for (AgendaEvent& event : model.wholeDayEvents(day)) {
            std::string id = wholeDayEventId(event);
            if (!seen.insert(id).second)
                continue;
            const auto [first, last] = wholeDayEventDays(calendar, event);
            events.push_back({{std::move(id), first, last}, std::move(event)});
        }
    }
    std::vector<WholeDayItem> items;
    std::map<std::string, WholeDayEntry::Item> byId;
    for (WholeDayEvent& whole : withoutFoldedDays(std::move(events))) {
        byId.emplace(whole.item.id, std::move(whole.event));
        items.push_back(std::move(whole.item));
    }
    for (const CalendarDate day : days) {
        for (const Slot& slot : model.slotsOn(day)) {
            if (!slot.isWholeDay)
                continue;
            byId.insert_or_assign(slot.identity(), slot);
            items.push_back({slot.identity(), day, day});
        }
        for (const DoneSlot& slot : model.doneSlots(day)) {
            if (slot.start)
                continue;
            byId.insert_or_assign(slot.identity(), slot);
            items.push_back({slot.identity(), day, day});
        }
    }
    std::vector<WholeDayEntry> entries;
    for (WholeDayPlacement& placement :
         WholeDayPlacement::place(items, days.front(), days.back())) {
        const auto found = byId.find(placement.id);
        if (found != byId.end())
            entries.push_back({found->second, std::move(placement)});
    }
    return entries;
}

} // namespace norvalle
