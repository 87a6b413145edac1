#pragma once

#include "core/records/JSONCodec.hpp"
#include "core/records/JSONValue.hpp"

#include <map>
#include <optional>
#include <string>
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

namespace detail {

template <class T> JSONValue typedPart(const Stamped<T>& record) {
    JSONValue object = JSONValue::object();
    setMember(object, "value", record.value);
    setMember(object, "updatedAt", record.updatedAt);
    setMember(object, "updatedBy", record.updatedBy);
    return object;
}

// subtractKeys(typedPart(record), json) without building the typed part: the
// members of json other than the value and the stamps, and what json's value holds
// beyond toJSON(value). The stamps are strings and so never leave a remainder. No
// other spelling of these three ASCII keys is canonically equivalent to them, so
// comparing key texts finds them.
template <class T> std::optional<JSONValue> unknownMembers(const T& value, const JSONValue& json) {
    std::vector<JSONObject::Member> remainder;
    for (const auto& [key, member] : json.asObject()) {
        if (key == "value") {
            if (std::optional<JSONValue> inner = JSONValue::subtractKeys(toJSON(value), member)) {
                remainder.emplace_back(key, std::move(*inner));
            }
        } else if (key != "updatedAt" && key != "updatedBy") {
            remainder.emplace_back(key, member);
        }
    }
    if (remainder.empty()) {
        return std::nullopt;
    }
    return JSONValue(JSONObject(std::move(remainder)));
}

} // namespace detail

template <class T> JSONValue toJSON(const Stamped<T>& record) {
    JSONValue typed = detail::typedPart(record);
    if (!record.unknown) {
        return typed;
    }
    return JSONValue::addKeys(*record.unknown, typed);
}

template <class T> Stamped<T> fromJSON(const JSONValue& json, std::type_identity<Stamped<T>>) {
    Stamped<T> record(requiredMember<T>(json, "value"),
                      requiredMember<std::string>(json, "updatedAt"),
                      requiredMember<std::string>(json, "updatedBy"));
    record.unknown = detail::unknownMembers(record.value, json);
    return record;
}

// Moves the stamps out of json. Everything else is read before, so a failure leaves
// json whole unless a stamp itself is missing or not a string.
template <class T> Stamped<T> fromJSON(JSONValue&& json, std::type_identity<Stamped<T>>) {
    T value = requiredMember<T>(json, "value");
    std::optional<JSONValue> unknown = detail::unknownMembers(value, json);
    std::string at = takeRequiredMember<std::string>(json, "updatedAt");
    Stamped<T> record(std::move(value), std::move(at),
                      takeRequiredMember<std::string>(json, "updatedBy"));
    record.unknown = std::move(unknown);
    return record;
}

} // namespace norvalle
