/*
 * Sorts the state's occurrences into the scan's collections in one walk; one occurrence can land
 * in several of them.
 */
#include "app/model/agenda/OccurrenceScan.hpp"

namespace norvalle {
namespace {

// A thing that the state does not hold counts as not active, so its occurrences give no open
// booking.
bool isActive(const GlobalState& state, const std::string& trackerId) {
    auto tracker = state.trackers.find(trackerId);
    return tracker != state.trackers.end() && tracker->second.value.state == TrackerState::active;
}

} // namespace

OccurrenceScan OccurrenceScan::of(const GlobalState& state, std::int64_t revision) {
    OccurrenceScan scan;
    scan.revision = revision;
    for (const auto& [id, record] : state.occurrences) {
        const Occurrence& occurrence = record.value.occurrence;
        // The occurrence's own fields are tested first, so the thing is looked up only for
        // occurrences still open with a day.
        if (!occurrence.outcome && occurrence.appointmentDate &&
            isActive(state, record.value.trackerId))
            scan.openBookings.push_back({record.value.trackerId, occurrence, record.updatedAt});
        if (occurrence.eventId || occurrence.calendarEventUid)
            scan.linked.push_back(occurrence);
        if (occurrence.calendarEventUid)
            scan.uids.insert(*occurrence.calendarEventUid);
    }
    return scan;
}

} // namespace norvalle
