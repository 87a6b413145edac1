#pragma once

// JSON forms of the std types, the helpers that read and write the members of a
// record's JSON object, and the bodies of JSONValue::encoding and ::decoded.
// Every type T with a JSON form declares, beside itself (found by argument-
// dependent lookup):
//     JSONValue toJSON(const T& value);
//     T fromJSON(const JSONValue& json, std::type_identity<T>);

#include "core/json/JSONValue.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace norvalle {

JSONValue toJSON(const std::string& value);
JSONValue toJSON(std::string_view value);
JSONValue toJSON(const char* value);
JSONValue toJSON(bool value);
JSONValue toJSON(std::int64_t value);
JSONValue toJSON(int value);
JSONValue toJSON(double value);
JSONValue toJSON(const JSONValue& value);
// An absent value is written as null.
template <class T> JSONValue toJSON(const std::optional<T>& value);
template <class T> JSONValue toJSON(const std::vector<T>& values);
// A map keyed by text is an object of one member per entry.
template <class T> JSONValue toJSON(const std::map<std::string, T>& values);

// A JSON value of another kind is JSONDecodingError(typeMismatch).
std::string fromJSON(const JSONValue& json, std::type_identity<std::string>);
std::string fromJSON(JSONValue&& json, std::type_identity<std::string>);
bool fromJSON(const JSONValue& json, std::type_identity<bool>);
// Only integral numbers within the type's range; others are
// JSONDecodingError(dataCorrupted). The double 2^63 is out of range.
std::int64_t fromJSON(const JSONValue& json, std::type_identity<std::int64_t>);
int fromJSON(const JSONValue& json, std::type_identity<int>);
double fromJSON(const JSONValue& json, std::type_identity<double>);
JSONValue fromJSON(const JSONValue& json, std::type_identity<JSONValue>);
// null reads as absent.
template <class T>
std::optional<T> fromJSON(const JSONValue& json, std::type_identity<std::optional<T>>);
template <class T>
std::vector<T> fromJSON(const JSONValue& json, std::type_identity<std::vector<T>>);
// Every member is required: null is JSONDecodingError(valueNotFound). An error names
// the member's key.
template <class T>
std::map<std::string, T> fromJSON(const JSONValue& json,
                                  std::type_identity<std::map<std::string, T>>);

template <class T> JSONValue toJSON(const std::optional<T>& value) {
    return value ? toJSON(*value) : JSONValue();
}

template <class T> JSONValue toJSON(const std::vector<T>& values) {
    JSONValue::Array elements;
    elements.reserve(values.size());
    for (const T& value : values) {
        elements.push_back(toJSON(value));
    }
    return JSONValue(std::move(elements));
}

template <class T>
std::optional<T> fromJSON(const JSONValue& json, std::type_identity<std::optional<T>>) {
    if (json.isNull()) {
        return std::nullopt;
    }
    return fromJSON(json, std::type_identity<T>{});
}

template <class T>
std::vector<T> fromJSON(const JSONValue& json, std::type_identity<std::vector<T>>) {
    std::vector<T> values;
    values.reserve(json.asArray().size());
    for (const JSONValue& element : json.asArray()) {
        values.push_back(fromJSON(element, std::type_identity<T>{}));
    }
    return values;
}

template <class T> JSONValue toJSON(const std::map<std::string, T>& values) {
    JSONValue object = JSONValue::object();
    for (const auto& [key, value] : values) {
        object.set(key, toJSON(value));
    }
    return object;
}

template <class T> JSONValue JSONValue::encoding(const T& value) {
    return toJSON(value);
}

template <class T> T JSONValue::decoded() const& {
    return fromJSON(*this, std::type_identity<T>{});
}

template <class T> T JSONValue::decoded() && {
    return fromJSON(std::move(*this), std::type_identity<T>{});
}

namespace jsonMembers {

// The member under key, or nullptr; JSONDecodingError(typeMismatch) when object is
// not an object.
const JSONValue* lookUp(const JSONValue& object, std::string_view key);
[[noreturn]] void throwMissing(std::string_view key, bool isNull);
// Rethrows a JSONDecodingError with the member's key in front of its message.
[[noreturn]] void rethrowInMember(const JSONDecodingError& error, std::string_view key);

template <class T> T decodedMember(const JSONValue& member, std::string_view key) {
    try {
        return member.decoded<T>();
    } catch (const JSONDecodingError& error) {
        rethrowInMember(error, key);
    }
}

template <class T> T decodedMember(JSONValue&& member, std::string_view key) {
    try {
        return std::move(member).decoded<T>();
    } catch (const JSONDecodingError& error) {
        rethrowInMember(error, key);
    }
}

} // namespace jsonMembers

namespace jsonMembers {

// The member found under key (nullptr when there is none) read as requiredMember
// reads it.
template <class T> T decodedRequired(const JSONValue* member, std::string_view key) {
    if (member == nullptr || member->isNull()) {
        throwMissing(key, member != nullptr);
    }
    return decodedMember<T>(*member, key);
}

// The member found under key (nullptr when there is none) read as optionalMember
// reads it.
template <class T> std::optional<T> decodedOptional(const JSONValue* member, std::string_view key) {
    if (member == nullptr || member->isNull()) {
        return std::nullopt;
    }
    return decodedMember<T>(*member, key);
}

} // namespace jsonMembers

// Missing is JSONDecodingError(keyNotFound), null is JSONDecodingError(valueNotFound).
template <class T> T requiredMember(const JSONValue& object, std::string_view key) {
    return jsonMembers::decodedRequired<T>(jsonMembers::lookUp(object, key), key);
}

// requiredMember that moves the member's parts out of object where T's decoding can
// take them (strings do); what is left of the member is not meant to be read again.
template <class T> T takeRequiredMember(JSONValue& object, std::string_view key) {
    JSONValue* member = object.asObject().find(key);
    if (member == nullptr || member->isNull()) {
        jsonMembers::throwMissing(key, member != nullptr);
    }
    return jsonMembers::decodedMember<T>(std::move(*member), key);
}

// Missing and null read alike: absent.
template <class T> std::optional<T> optionalMember(const JSONValue& object, std::string_view key) {
    return jsonMembers::decodedOptional<T>(jsonMembers::lookUp(object, key), key);
}

// Missing and null read alike: the fallback.
template <class T> T memberOr(const JSONValue& object, std::string_view key, T fallback) {
    std::optional<T> value = optionalMember<T>(object, key);
    return value ? std::move(*value) : std::move(fallback);
}

template <class T> void setMember(JSONValue& object, std::string key, const T& value) {
    object.set(std::move(key), toJSON(value));
}

// An absent value is not written.
template <class T>
void setOptionalMember(JSONValue& object, std::string key, const std::optional<T>& value) {
    if (value) {
        setMember(object, std::move(key), *value);
    }
}

template <class T>
std::map<std::string, T> fromJSON(const JSONValue& json,
                                  std::type_identity<std::map<std::string, T>>) {
    std::map<std::string, T> values;
    for (const auto& [key, member] : json.asObject()) {
        if (member.isNull()) {
            jsonMembers::throwMissing(key, true);
        }
        values.emplace(key, jsonMembers::decodedMember<T>(member, key));
    }
    return values;
}

} // namespace norvalle
