/*
 * Reads and writes records kept as raw JSON, copying out the two stamps while the document itself
 * stays complete, stamps included.
 */
#include "core/records/OpaqueRecord.hpp"

#include "core/json/JSONCodec.hpp"

namespace norvalle {

OpaqueRecord fromJSON(const JSONValue& json, std::type_identity<OpaqueRecord>) {
    std::string at = requiredMember<std::string>(json, "updatedAt");
    std::string by = requiredMember<std::string>(json, "updatedBy");
    return OpaqueRecord{json, std::move(at), std::move(by)};
}

JSONValue toJSON(const OpaqueRecord& record) {
    return record.json;
}

} // namespace norvalle
