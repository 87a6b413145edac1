/*
 * Compares, writes and reads an occurrence record through the generic helpers, which take the
 * members from jsonMembersOf.
 */
#include "core/records/OccurrenceRecord.hpp"

#include "core/json/JSONMemberEquality.hpp"

namespace norvalle {

bool OccurrenceRecord::operator==(const OccurrenceRecord& other) const {
    return sameMembers(*this, other);
}

JSONValue toJSON(const OccurrenceRecord& record) {
    return jsonObjectOf(record);
}

OccurrenceRecord fromJSON(const JSONValue& json, std::type_identity<OccurrenceRecord>) {
    return jsonRecordOf<OccurrenceRecord>(json);
}

} // namespace norvalle
