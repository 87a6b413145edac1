#include "core/base/Diagnostics.hpp"
#include "core/calendar/OccurrenceJSON.hpp"
#include "core/calendar/TrackerJSON.hpp"
#include "core/json/JSONCodec.hpp"
#include "core/records/GlobalState.hpp"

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

void reportDropped(std::string_view collection, std::string_view id) {
    Diagnostics::report("GlobalState", "dropped record " + Tombstone::key(collection, id) +
                                           ": it lacks string updatedAt and updatedBy stamps");
}

std::optional<OpaqueRecord> readOpaque(const JSONValue& json) {
    try {
        return fromJSON(json, std::type_identity<OpaqueRecord>{});
    } catch (const JSONDecodingError&) {
        return std::nullopt;
    }
}

// A record of a known collection: typed when it reads as its type, opaque when it
// still carries string stamps, otherwise dropped. The typed reading moves the stamps
// out of json only once everything else has been read; should a stamp then fail, the
// record lacks string stamps and is dropped either way.
template <class T>
void readRecord(std::string_view collection, std::string id, JSONValue json, StampedMap<T>& map,
                OpaqueCollections& opaque) {
    try {
        Stamped<T> record = fromJSON(std::move(json), std::type_identity<Stamped<T>>{});
        map.emplace_hint(map.end(), std::move(id), std::move(record));
        return;
    } catch (const std::exception&) {
        // A record of another shape; kept below when it carries its stamps.
    }
    if (auto record = readOpaque(json)) {
        opaque[std::string(collection)].emplace(id, std::move(*record));
    } else {
        reportDropped(collection, id);
    }
}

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

TombstoneMap readTombstones(JSONValue& state) {
    TombstoneMap tombstones;
    if (const JSONValue::Object* object = collectionObject(state, tombstonesName)) {
        for (const auto& [key, json] : *object) {
            tombstones.emplace(key, fromJSON(json, std::type_identity<Tombstone>{}));
        }
    }
    return tombstones;
}

void readUnknownMember(const std::string& name, const JSONValue& member, GlobalState& state) {
    if (!member.isObject()) {
        state.otherMembers.emplace(name, member);
        return;
    }
    std::map<std::string, OpaqueRecord> records;
    for (const auto& [id, json] : member.asObject()) {
        if (auto record = readOpaque(json)) {
            records.emplace(id, std::move(*record));
        } else {
            reportDropped(name, id);
        }
    }
    if (!records.empty()) {
        state.opaque.emplace(name, std::move(records));
    }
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
    return fromJSON(JSONValue(json), std::type_identity<GlobalState>{});
}

GlobalState fromJSON(JSONValue&& json, std::type_identity<GlobalState>) {
    if (!json.isObject()) {
        throw JSONDecodingError(JSONDecodingError::Kind::typeMismatch,
                                "GlobalState: the state is not an object");
    }
    GlobalState state;
    forEachCollection(state, [&](std::string_view name, auto& map) {
        if (JSONValue::Object* object = collectionObject(json, name)) {
            for (auto& [id, record] : object->releaseMembers()) {
                readRecord(name, std::move(id), std::move(record), map, state.opaque);
            }
        }
    });
    state.tombstones = readTombstones(json);
    for (const auto& [name, member] : json.asObject()) {
        if (!isKnownCollection(name) && name != tombstonesName) {
            readUnknownMember(name, member, state);
        }
    }
    return state;
}

JSONValue toJSON(const GlobalState& state) {
    std::vector<JSONValue::Object::Member> members;
    forEachCollection(state, [&](std::string_view name, const auto& map) {
        auto opaque = state.opaque.find(std::string(name));
        bool hasOpaque = opaque != state.opaque.end() && !opaque->second.empty();
        members.emplace_back(std::string(name),
                             hasOpaque ? writeWithOpaque(map, opaque->second) : writeStamped(map));
    });
    std::vector<JSONValue::Object::Member> tombstones;
    for (const auto& [key, tombstone] : state.tombstones) {
        tombstones.emplace_back(key, toJSON(tombstone));
    }
    members.emplace_back(std::string(tombstonesName),
                         JSONValue(JSONValue::Object(std::move(tombstones))));
    for (const auto& [name, records] : state.opaque) {
        if (!isKnownCollection(name) && name != tombstonesName) {
            members.emplace_back(name, writeOpaque(records));
        }
    }
    for (const auto& [name, value] : state.otherMembers) {
        if (!isKnownCollection(name) && name != tombstonesName && !state.opaque.contains(name)) {
            members.emplace_back(name, value);
        }
    }
    return JSONValue(JSONValue::Object(std::move(members)));
}

} // namespace norvalle
