#include "core/records/OccurrenceRecord.hpp"

#include "core/calendar/OccurrenceJSON.hpp"
#include "core/json/JSONCodec.hpp"
#include "core/text/TextEquality.hpp"

namespace norvalle {

bool OccurrenceRecord::operator==(const OccurrenceRecord& other) const {
    return text::sameText(trackerId, other.trackerId) && occurrence == other.occurrence;
}

JSONValue toJSON(const OccurrenceRecord& record) {
    return jsonObjectOf(record);
}

OccurrenceRecord fromJSON(const JSONValue& json, std::type_identity<OccurrenceRecord>) {
    std::string trackerId = requiredMember<std::string>(json, "trackerId");
    Occurrence occurrence = requiredMember<Occurrence>(json, "occurrence");
    return OccurrenceRecord{std::move(trackerId), std::move(occurrence)};
}

} // namespace norvalle
