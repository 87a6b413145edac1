#include "core/records/AnchorRecord.hpp"

#include "core/calendar/DateJSON.hpp"
#include "core/json/JSONCodec.hpp"
#include "core/text/TextEquality.hpp"

namespace norvalle {

bool AnchorRecord::operator==(const AnchorRecord& other) const {
    return text::sameText(trackerId, other.trackerId) && text::sameText(key, other.key) &&
           date == other.date;
}

JSONValue toJSON(const AnchorRecord& record) {
    return jsonObjectOf(record);
}

AnchorRecord fromJSON(const JSONValue& json, std::type_identity<AnchorRecord>) {
    AnchorRecord record;
    record.trackerId = requiredMember<std::string>(json, "trackerId");
    record.key = requiredMember<std::string>(json, "key");
    record.date = requiredMember<CalendarDate>(json, "date");
    return record;
}

} // namespace norvalle
