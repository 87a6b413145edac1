#pragma once

#include "core/base/RawValue.hpp"
#include "core/json/JSONValue.hpp"

#include <string>
#include <type_traits>

namespace norvalle {

// JSON form of a plain enumeration: its raw text, read by exact comparison.
template <RawValueEnum E> JSONValue toJSON(E value) {
    return JSONValue(std::string(rawValue(value)));
}

// A text that names no case is a data error; a value that is not a text a type mismatch.
template <RawValueEnum E> E fromJSON(const JSONValue& json, std::type_identity<E>) {
    const std::string& text = json.asString();
    if (auto value = fromRawValue<E>(text)) {
        return *value;
    }
    throw JSONDecodingError(JSONDecodingError::Kind::dataCorrupted,
                            "Cannot read " + std::string(RawValues<E>::name) + " from " + text);
}

} // namespace norvalle
