#pragma once

#include "app/model/agenda/AgendaSlots.hpp"
#include "app/model/agenda/GridEvent.hpp"
#include "app/model/state/ModelRecords.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

// What one day of the month grid lists, in the order it shows them, and what choosing
// and opening each of them does to the model.
namespace norvalle {

class AppModel;

// A whole-day calendar event of the day.
struct AllDayItem {
    AgendaEvent event;
    bool operator==(const AllDayItem&) const = default;
};

struct DayItem {
    std::variant<Slot, DoneSlot, AllDayItem, GridEvent> value;

    // The kind's prefix and the item's identifier ("appointment-", "done-", "allday-",
    // "timed-").
    std::string id() const;
    // What the agenda's selection holds while the item is selected; none for a timed
    // block without an event behind it, which answers to nothing.
    std::optional<Selection> selection() const;

    bool operator==(const DayItem&) const = default;
};

// The day's planned things, its done things, its whole-day events, then its timed
// events by start (equal starts keep their order), each occurrence of a series as an item
// of its own; of a series' occurrences that overlap one another, the first stands among
// the others and the rest follow them (repeatsLast).
std::vector<DayItem> dayItems(const AppModel& model, CalendarDate day);

// The calendar event shown with the item: a planned thing's linked event, the event of
// an event item.
std::optional<AgendaEvent> shownEvent(const AppModel& model, const DayItem& item);

// A click on the item.
void chooseDayItem(AppModel& model, const DayItem& item);
// A double click on the item: the event editor for an event, else the thing's sheet.
void openDayItem(AppModel& model, const DayItem& item);

// A click on the cell outside its items: no selection, no chosen thing.
void clearDaySelection(AppModel& model);
// The event editor on a new event of the day, at the slot rules' start and length.
void openNewEventOn(AppModel& model, CalendarDate day);

// The text a timed event's drag carries, "event:" and its id; none when the event
// cannot be moved in the grid (or there is no event).
std::optional<std::string> monthEventPayload(const AppModel& model,
                                             const std::optional<AgendaEvent>& event);

} // namespace norvalle
