/*
 * Stores the sync memory as a JSON object whose "merged" member is itself an object from file name
 * to tag. Reading mirrors writing, and the optional members come back empty when they were left
 * out.
 */
#include "core/sync/SyncMemory.hpp"

#include "core/json/JSONCodec.hpp"

namespace norvalle {

JSONValue toJSON(const SyncMemory& memory) {
    JSONValue merged = JSONValue::object();
    for (const auto& [name, etag] : memory.merged) {
        setMember(merged, name, etag);
    }
    JSONValue object = JSONValue::object();
    object.set("merged", std::move(merged));
    setOptionalMember(object, "ownEtag", memory.ownEtag);
    setOptionalMember(object, "writtenDigest", memory.writtenDigest);
    return object;
}

SyncMemory fromJSON(const JSONValue& json, std::type_identity<SyncMemory>) {
    SyncMemory memory;
    const JSONValue merged = requiredMember<JSONValue>(json, "merged");
    for (const auto& [name, etag] : merged.asObject()) {
        memory.merged.emplace(name, jsonMembers::decodedMember<std::string>(etag, name));
    }
    // An absent tag is meaningful: SyncPass then reads the device's own file again if it is
    // listed.
    memory.ownEtag = optionalMember<std::string>(json, "ownEtag");
    memory.writtenDigest = optionalMember<std::string>(json, "writtenDigest");
    return memory;
}

} // namespace norvalle
