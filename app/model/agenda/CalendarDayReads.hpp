#pragma once

#include "app/services/DayEvents.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace norvalle {

// The calendars' events of the days the agenda asked for, as last read, and the reads
// under way. A day read before the calendars last changed is still shown until it is
// read again, so that a period shown again shows at once and a change never blanks it;
// a day is asked for once per change of the calendars.
class CalendarDayReads {
public:
    using EventsByDay = norvalle::EventsByDay;

    // How far from the days shown a day's reading is kept: the month before and the month
    // after a month shown, whatever the mode, which holds the periods a step reaches (the
    // next month's grid ends at most 37 days after the one shown).
    static constexpr std::int64_t keptDays = 62;

    // The events of the day as last read; none when it has not been read.
    const DayEvents* held(CalendarDate day) const;
    // The days of `days` neither read nor asked for since the calendars last changed,
    // in order.
    std::vector<CalendarDate> toAsk(const std::vector<CalendarDate>& days) const;
    // Whether every one of `days` was read whole since the calendars last changed.
    bool readSinceChange(const std::vector<CalendarDate>& days) const;
    // Marks the days as asked for now; gives the revision of the calendars they are
    // asked at, which their answer brings back.
    std::int64_t ask(const std::vector<CalendarDate>& days);
    // Keeps what was read of `days` at `revision` (a day without events read as none),
    // unless a later reading of the day is held. A day read again the same keeps the
    // list it held, so that what shares it sees no change. A complete answer ends the
    // day's ask.
    void answered(const std::vector<CalendarDate>& days, EventsByDay events, std::int64_t revision,
                  bool complete);
    // Forgets that the days [first, last] were asked for at `revision`, whose reading was
    // called off: they are asked for again when needed.
    void unask(CalendarDate first, CalendarDate last, std::int64_t revision);
    // The calendars changed: every day is to be read again.
    void calendarsChanged() { ++revision_; }
    // The revision of the calendars that days are asked at now.
    std::int64_t revision() const { return revision_; }
    // Lets go of the days, read or asked for, further than keptDays from [first, last], so
    // that stepping the agenda far holds no more than stepping it near. Those who show a
    // day hold its events themselves (DayEvents shares them).
    void keepNear(CalendarDate first, CalendarDate last);
    // The days held as read.
    std::size_t size() const { return held_.size(); }
    // The days' reading no longer holds (the device's zone changed): nothing is held.
    void clear();

    // Gathers days into the runs of consecutive days to ask for, bridging gaps of up to
    // `bridged` days, so that days asked for together cost one listing.
    static std::vector<std::vector<CalendarDate>> runs(std::vector<CalendarDate> days,
                                                       std::int64_t bridged = 7);

private:
    struct Held {
        DayEvents events;
        std::int64_t revision = 0;
    };

    std::map<CalendarDate, Held> held_;
    // The revision each day was last asked at.
    std::map<CalendarDate, std::int64_t> asked_;
    std::int64_t revision_ = 1;
};

} // namespace norvalle
