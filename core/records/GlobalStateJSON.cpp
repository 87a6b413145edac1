/*
 * Converts the whole state to and from one JSON object. Reading passes the known collections, then
 * the tombstones, then the records of unknown collections to a StateBuilder, which yields the
 * state; top-level members that are no objects are set aside in otherMembers. Writing merges typed
 * and opaque records back under their collection names and appends the unknown members last.
 */
#include "core/calendar/OccurrenceJSON.hpp"
#include "core/calendar/TrackerJSON.hpp"
#include "core/json/JSONCodec.hpp"
#include "core/records/GlobalState.hpp"
#include "core/records/StateBuilder.hpp"

#include <algorithm>
#include <exception>
#include <utility>

namespace norvalle {
namespace {

constexpr std::string_view tombstonesName = "tombstones";

bool isKnownCollection(std::string_view name) {
    return std::find(GlobalState::collectionNames.begin(), GlobalState::collectionNames.end(),
                     name) != GlobalState::collectionNames.end();
}

// Absent and null members both give nullptr and so read as an empty collection; any other
// non-object throws. The pointer refers into `state`, which lets the caller move the records out.
JSONValue::Object* collectionObject(JSONValue& state, std::string_view name) {
    JSONValue* member = state.find(name);
    if (member == nullptr || member->isNull()) {
        return nullptr;
    }
    if (!member->isObject()) {
        throw JSONDecodingError(JSONDecodingError::Kind::typeMismatch,
                                "GlobalState: \"" + std::string(name) + "\" is not an object");
    }
    return &member->asObject();
}

template <class T> JSONValue writeStamped(const StampedMap<T>& map) {
    std::vector<JSONValue::Object::Member> members;
    members.reserve(map.size());
    for (const auto& [id, record] : map) {
        members.emplace_back(id, toJSON(record));
    }
    return JSONValue(JSONValue::Object(std::move(members)));
}

// Opaque records of a known collection first; a typed record of the same id wins.
template <class T>
JSONValue writeWithOpaque(const StampedMap<T>& map,
                          const std::map<std::string, OpaqueRecord>& opaqueRecords) {
    // The order of the two loops decides the winner: set() on an id already present replaces the
    // opaque JSON with the typed record's.
    JSONValue::Object object;
    for (const auto& [id, record] : opaqueRecords) {
        object.set(id, record.json);
    }
    for (const auto& [id, record] : map) {
        object.set(id, toJSON(record));
    }
    return JSONValue(std::move(object));
}

JSONValue writeOpaque(const std::map<std::string, OpaqueRecord>& records) {
    std::vector<JSONValue::Object::Member> members;
    members.reserve(records.size());
    for (const auto& [id, record] : records) {
        members.emplace_back(id, record.json);
    }
    return JSONValue(JSONValue::Object(std::move(members)));
}

} // namespace

GlobalState fromJSON(const JSONValue& json, std::type_identity<GlobalState>) {
    // Copies the document once, so that the moving overload can take it apart while the caller's
    // value stays whole.
    return fromJSON(JSONValue(json), std::type_identity<GlobalState>{});
}

GlobalState fromJSON(JSONValue&& json, std::type_identity<GlobalState>) {
    if (!json.isObject()) {
        throw JSONDecodingError(JSONDecodingError::Kind::typeMismatch,
                                "GlobalState: the state is not an object");
    }
    StateBuilder builder;
    for (std::string_view name : GlobalState::collectionNames) {
        if (JSONValue::Object* object = collectionObject(json, name)) {
            // Moving each record out of the document avoids holding a second copy of the
            // collection while the state is built.
            for (auto& [id, record] : object->releaseMembers()) {
                builder.addRecord(name, std::move(id), std::move(record));
            }
        }
    }
    if (const JSONValue::Object* object = collectionObject(json, tombstonesName)) {
        for (const auto& [key, tombstone] : *object) {
            builder.addTombstone(key, tombstone);
        }
    }
    std::map<std::string, JSONValue> otherMembers;
    for (auto& [name, member] : json.asObject().releaseMembers()) {
        // These members were consumed above. Skipping them by name also keeps a known collection
        // given as null out of otherMembers.
        if (isKnownCollection(name) || name == tombstonesName) {
            continue;
        }
        if (!member.isObject()) {
            otherMembers.emplace(std::move(name), std::move(member));
            continue;
        }
        // Records of an unknown collection go to the builder under the collection's own name,
        // which toJSON uses again when writing them.
        for (auto& [id, record] : member.asObject().releaseMembers()) {
            builder.addRecord(name, std::move(id), std::move(record));
        }
    }
    GlobalState state = std::move(builder).state();
    state.otherMembers = std::move(otherMembers);
    return state;
}

JSONValue toJSON(const GlobalState& state) {
    std::vector<JSONValue::Object::Member> members;
    forEachCollection(state, [&](std::string_view name, const auto& map) {
        auto opaque = state.opaque.find(std::string(name));
        // The merging writer is needed only when this collection has opaque records; otherwise the
        // members can be built directly from the map.
        bool hasOpaque = opaque != state.opaque.end() && !opaque->second.empty();
        members.emplace_back(std::string(name),
                             hasOpaque ? writeWithOpaque(map, opaque->second) : writeStamped(map));
    });
    std::vector<JSONValue::Object::Member> tombstones;
    for (const auto& [key, tombstone] : state.tombstones) {
        tombstones.emplace_back(key, toJSON(tombstone));
    }
    // Written even when empty, like the known collections, so these ten members are present in
    // every output.
    members.emplace_back(std::string(tombstonesName),
                         JSONValue(JSONValue::Object(std::move(tombstones))));
    for (const auto& [name, records] : state.opaque) {
        // Opaque records of known collections were already merged above; writing them here again
        // would repeat the member name.
        if (!isKnownCollection(name) && name != tombstonesName) {
            members.emplace_back(name, writeOpaque(records));
        }
    }
    for (const auto& [name, value] : state.otherMembers) {
        // A name that also has an entry in `opaque` is left to that entry, so no top-level name is
        // written twice.
        if (!isKnownCollection(name) && name != tombstonesName && !state.opaque.contains(name)) {
            members.emplace_back(name, value);
        }
    }
    return JSONValue(JSONValue::Object(std::move(members)));
}

} // namespace norvalle
