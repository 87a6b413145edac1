/*
 * Converts the hours through their shared member list; the range check stands apart, and fromJSON
 * does not call it.
 */
#include "core/records/WeekHours.hpp"

namespace norvalle {

// Equal hours fail; the widest valid pair is 0 and 23.
bool WeekHours::isValid() const {
    return 0 <= start && start < end && end < 24;
}

JSONValue toJSON(const WeekHours& hours) {
    return jsonObjectOf(hours);
}

WeekHours fromJSON(const JSONValue& json, std::type_identity<WeekHours>) {
    return jsonRecordOf<WeekHours>(json);
}

} // namespace norvalle
