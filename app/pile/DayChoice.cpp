// The open days and free hours of the choose-a-day form.
#include "app/pile/DayChoice.hpp"

#include "app/agenda/GridBlocks.hpp"
#include "app/model/AppModel.hpp"
#include "core/agenda/Offers.hpp"

#include <algorithm>

namespace norvalle {

// The drop kind is read once, from the entry as it stands here; later changes to the entry do not
// reach it, while the model is asked anew by each method.
DayChoice::DayChoice(const AppModel& model, const Entry& entry)
    : model_(model), dropKind_(Offers::make(entry.cycle(), entry.tracker().rule).weekDrop) {}

bool DayChoice::isOpen(CalendarDate day) const {
    return dropKind_ && allows(*dropKind_, day, model_.today());
}

bool DayChoice::hasMark(CalendarDate day) const {
    return !model_.slotsOn(day).empty();
}

DayChoice::Hours DayChoice::freeHours(CalendarDate day,
                                      const std::vector<GridBlock>& blocks) const {
    Hours free;
    if (!dropKind_)
        return free;
    const LocalDateTime now = model_.now();
    const WeekHours hours = model_.weekHours();
    const std::int64_t length = model_.slotRules().durationMinutes;
    for (std::int64_t hour = hours.start; hour < hours.end; ++hour) {
        const std::int64_t start = hour * 60;
        const std::int64_t end = start + length;
        if (!allows(*dropKind_, LocalDateTime{day, start}, now))
            continue;
        // Touching ends do not overlap.
        const bool taken = std::any_of(blocks.begin(), blocks.end(), [&](const GridBlock& block) {
            // With a 90-minute slot, hour 10 asks for minutes 600 to 690: a block from 660 to 720
            // takes the hour, one that starts at 690 does not.
            return block.start.minutes < end && start < block.end.minutes;
        });
        if (!taken)
            free.insert(hour);
    }
    return free;
}

DayChoice::Hours DayChoice::freeHours(CalendarDate day) const {
    if (!dropKind_)
        return {};
    return freeHours(day, gridBlocks(model_, day));
}

CalendarDate DayChoice::defaultDay() const {
    const CalendarDate today = model_.today();
    for (std::int64_t offset = 0; offset < daysAhead; ++offset) {
        const CalendarDate day = today.addingDays(offset);
        // The order spares building the grid blocks of a day that is not open.
        if (isOpen(day) && !freeHours(day).empty())
            return day;
    }
    return today;
}

DayChoice::Span DayChoice::listedHours(CalendarDate day) const {
    const WeekHours hours = model_.weekHours();
    Span span{hours.start, hours.end};
    const LocalDateTime now = model_.now();
    // The inner min keeps the span from running backwards. With week hours 8 to 20, 06:15 gives 8
    // to 20, 14:40 gives 14 to 20, and 23:10 gives 20 to 20, which lists no hour.
    if (day == now.date)
        span.first = std::max(span.first, std::min(span.last, now.minutes / 60));
    return span;
}

} // namespace norvalle
