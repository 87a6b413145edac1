#pragma once

#include "core/json/JSONCodec.hpp"
#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace norvalle {

// A record of the synchronised state with the stamp of its last write, and the
// JSON members a newer writer added that this version does not know.
template <class T> struct Stamped {
    T value;
    std::string updatedAt;
    std::string updatedBy;
    // Set only by reading; carried along by replacingValue and put.
    std::optional<JSONValue> unknown;

    Stamped(T value, std::string updatedAt, std::string updatedBy)
        : value(std::move(value)), updatedAt(std::move(updatedAt)),
          updatedBy(std::move(updatedBy)) {}

    Stamped replacingValue(T newValue, std::string at, std::string by) const {
        Stamped copy(std::move(newValue), std::move(at), std::move(by));
        copy.unknown = unknown;
        return copy;
    }

    // Stores `newValue` under `id`, keeping the unknown members of a record
    // already stored there.
    static void put(std::map<std::string, Stamped>& map, const std::string& id, T newValue,
                    std::string at, std::string by) {
        auto found = map.find(id);
        if (found != map.end()) {
            found->second =
                found->second.replacingValue(std::move(newValue), std::move(at), std::move(by));
        } else {
            map.emplace(id, Stamped(std::move(newValue), std::move(at), std::move(by)));
        }
    }

    bool operator==(const Stamped& other) const {
        return value == other.value && updatedAt == other.updatedAt &&
               updatedBy == other.updatedBy && unknown == other.unknown;
    }
};

template <class T> using StampedMap = std::map<std::string, Stamped<T>>;

template <class T> constexpr auto jsonMembersOf(std::type_identity<Stamped<T>>) {
    return std::tuple{
        jsonMember("value", &Stamped<T>::value),
        jsonMember("updatedAt", &Stamped<T>::updatedAt),
        jsonMember("updatedBy", &Stamped<T>::updatedBy),
    };
}

// Written and read by hand beside the table: the members a newer writer added are
// carried along, and reading moves the stamps out of json.
template <class T> JSONValue toJSON(const Stamped<T>& record) {
    JSONValue typed = jsonObjectOf(record);
    if (!record.unknown) {
        return typed;
    }
    return JSONValue::addKeys(*record.unknown, typed);
}

template <class T> Stamped<T> fromJSON(const JSONValue& json, std::type_identity<Stamped<T>>) {
    Stamped<T> record(requiredMember<T>(json, "value"),
                      requiredMember<std::string>(json, "updatedAt"),
                      requiredMember<std::string>(json, "updatedBy"));
    record.unknown = jsonRemainder(record, json);
    return record;
}

// Moves the stamps out of json, finding the members in one walk of it. Everything
// else is read before, so a failure leaves json whole unless a stamp itself is
// missing or not a string. Stamps are strings, which never leave a remainder.
template <class T> Stamped<T> fromJSON(JSONValue&& json, std::type_identity<Stamped<T>>) {
    std::array<const JSONObject::Member*, jsonMemberTable::size<Stamped<T>>> found{};
    std::vector<JSONObject::Member> unknown;
    jsonMemberTable::forEachMemberSlot<Stamped<T>>(
        json.asObject(),
        [&](std::size_t position, const JSONObject::Member& member) { found[position] = &member; },
        [&](const JSONObject::Member& member) { unknown.push_back(member); });
    const auto valueOf = [](const JSONObject::Member* member) {
        return member != nullptr ? &member->second : nullptr;
    };
    Stamped<T> record(jsonMembers::decodedRequired<T>(valueOf(found[0]), "value"), {}, {});
    if (found[0]->second.isObject()) {
        if (std::optional<JSONValue> inner = jsonRemainder(record.value, found[0]->second)) {
            unknown.emplace_back(found[0]->first, std::move(*inner));
        }
    }
    if (!unknown.empty()) {
        record.unknown = JSONValue(JSONObject(std::move(unknown)));
    }
    // json is held here, not shared: its stamps may be moved out.
    const auto takeStamp = [&](const JSONObject::Member* member, std::string_view key) {
        JSONValue* stamp = const_cast<JSONValue*>(valueOf(member));
        if (stamp == nullptr || stamp->isNull()) {
            jsonMembers::throwMissing(key, stamp != nullptr);
        }
        return jsonMembers::decodedMember<std::string>(std::move(*stamp), key);
    };
    record.updatedAt = takeStamp(found[1], "updatedAt");
    record.updatedBy = takeStamp(found[2], "updatedBy");
    return record;
}

} // namespace norvalle
