/*
 * Builds tombstone keys and converts tombstones to and from JSON through the member list beside
 * the type, so both directions share the same names.
 */
#include "core/records/Tombstone.hpp"

namespace norvalle {

// Collection "notes" and id "7" give "notes/7".
std::string Tombstone::key(std::string_view collection, std::string_view id) {
    std::string result;
    result.reserve(collection.size() + 1 + id.size());
    result.append(collection).append("/").append(id);
    return result;
}

Tombstone fromJSON(const JSONValue& json, std::type_identity<Tombstone>) {
    return jsonRecordOf<Tombstone>(json);
}

JSONValue toJSON(const Tombstone& tombstone) {
    return jsonObjectOf(tombstone);
}

} // namespace norvalle
