// Writing the calendar uids of occurrences.
#include "app/model/calendar/CalendarUids.hpp"

namespace norvalle {

// Records calendar uids through a commit body that holds its own list and applies it when run on
// the state being edited. One comparison decides which records are rewritten; an occurrence the
// state lacks counts as not differing and is passed over.
bool calendarUidDiffers(const GlobalState& state, const std::string& occurrenceId,
                        const std::optional<std::string>& uid) {
    auto found = state.occurrences.find(occurrenceId);
    if (found == state.occurrences.end())
        return false;
    // No uid stored and none asked for compare equal, so clearing twice rewrites nothing.
    return std::optional<std::string>(found->second.value.occurrence.calendarEventUid) != uid;
}

Commit::Body storeCalendarUids(std::vector<CalendarUid> uids) {
    return [uids = std::move(uids)](GlobalState& edited, const std::string& stamp,
                                    const std::string& deviceId) {
        for (const auto& [occurrenceId, uid] : uids) {
            if (!calendarUidDiffers(edited, occurrenceId, uid))
                continue;
            // The check above has shown that the record exists, so the result is used without a
            // test against the end.
            auto found = edited.occurrences.find(occurrenceId);
            OccurrenceRecord record = found->second.value;
            record.occurrence.calendarEventUid = uid;
            found->second = found->second.replacingValue(std::move(record), stamp, deviceId);
        }
    };
}

} // namespace norvalle
