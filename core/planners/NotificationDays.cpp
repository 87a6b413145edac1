/*
 * Stores the members of each day either in a vector indexed by day offset or in an ordered map,
 * chosen once at construction, and visits both in date order.
 */
#include "core/planners/NotificationDays.hpp"

namespace norvalle::NotificationPlanner {

DayBuckets::DayBuckets(CalendarDate first, CalendarDate last) : first_(first) {
    // Both ends count: March 1 to March 3 gives 3, with offsets 0 to 2.
    const std::int64_t span = last.daysSince(first) + 1;
    if (span > 0 && span <= maxIndexedDays) {
        indexed_.resize(static_cast<std::size_t>(span));
    } else {
        // Also taken when last precedes first, where the span is zero or negative.
        mapped_.emplace();
    }
}

std::vector<DayMember>& DayBuckets::at(CalendarDate day) {
    if (mapped_) {
        return (*mapped_)[day];
    }
    return indexed_[static_cast<std::size_t>(day.daysSince(first_))];
}

void DayBuckets::forEach(
    const std::function<void(CalendarDate, const std::vector<DayMember>&)>& visit) const {
    if (mapped_) {
        for (const auto& [day, members] : *mapped_) {
            visit(day, members);
        }
        return;
    }
    for (std::size_t offset = 0; offset < indexed_.size(); ++offset) {
        if (!indexed_[offset].empty()) {
            visit(first_.addingDays(static_cast<std::int64_t>(offset)), indexed_[offset]);
        }
    }
}

} // namespace norvalle::NotificationPlanner
