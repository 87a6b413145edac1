#include "core/records/Tombstone.hpp"

#include "core/json/JSONCodec.hpp"

namespace norvalle {

std::string Tombstone::key(std::string_view collection, std::string_view id) {
    std::string result;
    result.reserve(collection.size() + 1 + id.size());
    result.append(collection).append("/").append(id);
    return result;
}

Tombstone fromJSON(const JSONValue& json, std::type_identity<Tombstone>) {
    std::string at = requiredMember<std::string>(json, "deletedAt");
    std::string by = requiredMember<std::string>(json, "deletedBy");
    return Tombstone{std::move(at), std::move(by)};
}

JSONValue toJSON(const Tombstone& tombstone) {
    JSONValue object = JSONValue::object();
    setMember(object, "deletedAt", tombstone.deletedAt);
    setMember(object, "deletedBy", tombstone.deletedBy);
    return object;
}

} // namespace norvalle
