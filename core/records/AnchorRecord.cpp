/*
 * Compares, writes and reads an anchor record through shared templates; the member names and
 * pointers are listed once, in jsonMembersOf.
 */
#include "core/records/AnchorRecord.hpp"

#include "core/json/JSONMemberEquality.hpp"

namespace norvalle {

bool AnchorRecord::operator==(const AnchorRecord& other) const {
    return sameMembers(*this, other);
}

JSONValue toJSON(const AnchorRecord& record) {
    return jsonObjectOf(record);
}

AnchorRecord fromJSON(const JSONValue& json, std::type_identity<AnchorRecord>) {
    return jsonRecordOf<AnchorRecord>(json);
}

} // namespace norvalle
