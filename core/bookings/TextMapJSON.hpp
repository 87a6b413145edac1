#pragma once

#include "core/json/JSONCodec.hpp"
#include "core/json/JSONValue.hpp"

#include <map>
#include <string>

// A map keyed by text as one JSON object, member name = key.
namespace norvalle::textMapJSON {

template <class T> JSONValue write(const std::map<std::string, T>& map) {
    JSONValue object = JSONValue::object();
    for (const auto& [key, value] : map) {
        setMember(object, key, value);
    }
    return object;
}

template <class T> std::map<std::string, T> read(const JSONValue& json) {
    std::map<std::string, T> map;
    for (const auto& [key, member] : json.asObject()) {
        map.emplace(key, jsonMembers::decodedMember<T>(member, key));
    }
    return map;
}

} // namespace norvalle::textMapJSON
