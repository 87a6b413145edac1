#pragma once

#include "app/agenda/GridBlock.hpp"
#include "app/model/listing/Listing.hpp"
#include "core/agenda/WeekDrop.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

// Which days and hours the choose-a-day form offers for one thing, read from the model
// at each call: the thing's drop kind decides the open days and moments, the grid's
// blocks of a day the hours already taken. A day is open on or after today (on or before
// it for a completion); an hour is free when its moment is open against now and no block
// overlaps the default slot that starts on it.
namespace norvalle {

class AppModel;

class DayChoice {
public:
    // The hours of a day that may be picked, 0 to 23.
    using Hours = std::set<std::int64_t>;
    // The hours a day lists, from `first` up to but not including `last`.
    struct Span {
        std::int64_t first = 0;
        std::int64_t last = 0;
        bool operator==(const Span&) const = default;
    };
    // How many days from today the default day is looked for in.
    static constexpr std::int64_t daysAhead = 14;

    // The model must outlive the choice.
    DayChoice(const AppModel& model, const Entry& entry);

    // The thing's drop on the week grid; none when it cannot be placed.
    const std::optional<WeekDrop>& dropKind() const { return dropKind_; }
    bool isOpen(CalendarDate day) const;
    // Some thing is already planned on the day.
    bool hasMark(CalendarDate day) const;
    // The free hours among the week hours, given the day's grid blocks.
    Hours freeHours(CalendarDate day, const std::vector<GridBlock>& blocks) const;
    Hours freeHours(CalendarDate day) const;
    // The first of the 14 days from today that is open and has a free hour; today when
    // none has.
    CalendarDate defaultDay() const;
    // The week hours, starting at the current hour on today.
    Span listedHours(CalendarDate day) const;

private:
    const AppModel& model_;
    std::optional<WeekDrop> dropKind_;
};

} // namespace norvalle
