// Gathering and placing the whole-day items of the visible days.
#include "app/agenda/WholeDayEntries.hpp"

#include "app/model/AppModel.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <set>

namespace norvalle {
namespace {

// Collects what has no time of day on the visible days and has it laid out in rows. Events come
// first, each occurrence once under an id made from its event and start, followed day by day by
// whole-day slots and untimed completions. The placement code sees only ids and day spans, so a
// map from id to the full item runs alongside, and the two are joined again once the rows are
// known.
std::string secondsText(std::int64_t seconds) {
    std::array<char, 64> buffer{};
    const double value = static_cast<double>(seconds);
    // Fixed notation keeps an exponent out of the id. A whole number such as 1700000000 prints
    // without a point, so ".0" is added below to give 1700000000.0.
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

} // namespace

std::string wholeDayEventId(const AgendaEvent& event) {
    return "event-" + event.eventIdentifier + "-" + secondsText(secondsOf(event.occurrenceStart));
}

std::pair<CalendarDate, CalendarDate> wholeDayEventDays(const DayBridge& calendar,
                                                        const AgendaEvent& event) {
    // An event from Monday 00:00 to Wednesday 00:00 has its last moment on Tuesday at 23:59:59, so
    // it covers Monday and Tuesday. With equal start and end, the subtraction would fall before
    // the start, and max() brings it back.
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
            // An event covering several visible days can be listed under each of them; the first
            // listing is kept, with its full span.
            if (!seen.insert(id).second)
                continue;
            // The span is read before the event is moved into the list on the next line.
            const auto [first, last] = wholeDayEventDays(calendar, event);
            events.push_back({{std::move(id), first, last}, std::move(event)});
        }
    }
    std::vector<WholeDayItem> items;
    std::map<std::string, WholeDayEntry::Item> byId;
    for (WholeDayEvent& whole : events) {
        // The id is copied in as the key before the item that owns it is moved out below.
        byId.emplace(whole.item.id, std::move(whole.event));
        items.push_back(std::move(whole.item));
    }
    for (const CalendarDate day : days) {
        for (const Slot& slot : model.slotsOn(day)) {
            if (!slot.isWholeDay)
                continue;
            // If an identity comes up again, the later slot replaces the earlier one in the map,
            // while both spans still go to placement.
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
    // The first and last elements bound the range, so the days are expected in ascending order.
    for (WholeDayPlacement& placement :
         WholeDayPlacement::place(items, days.front(), days.back())) {
        // The lookup must come before the placement is moved, since it reads the placement's id. A
        // placement with no matching item is dropped.
        const auto found = byId.find(placement.id);
        if (found != byId.end())
            entries.push_back({found->second, std::move(placement)});
    }
    return entries;
}

} // namespace norvalle
