#pragma once

#include "core/json/JSONCodec.hpp"
#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"

#include <map>
#include <optional>
#include <string>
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

// Moves the stamps out of json. Everything else is read before, so a failure leaves
// json whole unless a stamp itself is missing or not a string. The remainder is taken
// before the stamps are filled in: stamps are strings, which never leave one.
template <class T> Stamped<T> fromJSON(JSONValue&& json, std::type_identity<Stamped<T>>) {
    Stamped<T> record(requiredMember<T>(json, "value"), {}, {});
    record.unknown = jsonRemainder(record, json);
    record.updatedAt = takeRequiredMember<std::string>(json, "updatedAt");
    record.updatedBy = takeRequiredMember<std::string>(json, "updatedBy");
    return record;
}

} // namespace norvalle
