#pragma once

// The reminder and needs-input requests of each day of one planning pass, gathered
// before each day's requests are grouped by person.

#include "core/calendar/CalendarDate.hpp"
#include "core/planners/NotificationThing.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace norvalle::NotificationPlanner {

// A reminder or needs-input request of one day.
struct DayMember {
    const Thing* thing = nullptr;
    // The rank of the thing's profile for a reminder; none for a needs-input request.
    std::optional<std::size_t> profileRank;
    Tone tone = Tone::gentle;
};

// The members of each day from a first to a last day, each day's in the order they
// came. The horizon is a few weeks in practice: the days are then kept by their offset
// from the first, and in a map for a longer one.
class DayBuckets {
public:
    DayBuckets(CalendarDate first, CalendarDate last);

    // `day` lies between the first and the last day.
    std::vector<DayMember>& at(CalendarDate day);

    // Every day with members, in order. The members stay where they are as long as
    // the buckets live and no member is added.
    void
    forEach(const std::function<void(CalendarDate, const std::vector<DayMember>&)>& visit) const;

private:
    static constexpr std::int64_t maxIndexedDays = 4096;

    CalendarDate first_;
    std::vector<std::vector<DayMember>> indexed_;
    std::optional<std::map<CalendarDate, std::vector<DayMember>>> mapped_;
};

} // namespace norvalle::NotificationPlanner
