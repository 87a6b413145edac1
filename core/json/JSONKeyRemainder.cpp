/*
 * Key-wise difference and union of JSON objects, both recursing into a key held on both sides and
 * deciding by the presence of keys, not by their values.
 */
#include "core/json/JSONValue.hpp"

namespace norvalle {

std::optional<JSONValue> JSONValue::subtractKeys(const JSONValue& known, const JSONValue& full) {
    if (!known.isObject() || !full.isObject()) {
        return std::nullopt;
    }
    std::vector<Object::Member> remainder;
    for (const auto& [key, value] : full.asObject()) {
        const JSONValue* knownValue = known.find(key);
        // A shared key stays only if something remains inside it: known {"a":{"b":1}} and full
        // {"a":{"b":2,"c":3}} leave {"a":{"c":3}}.
        if (knownValue == nullptr) {
            remainder.emplace_back(key, value);
        } else if (std::optional<JSONValue> inner = subtractKeys(*knownValue, value)) {
            remainder.emplace_back(key, std::move(*inner));
        }
    }
    if (remainder.empty()) {
        return std::nullopt;
    }
    return JSONValue(Object(std::move(remainder)));
}

JSONValue JSONValue::addKeys(const JSONValue& extra, const JSONValue& base) {
    if (!extra.isObject() || !base.isObject()) {
        return base;
    }
    JSONValue result = base;
    Object& members = result.asObject();
    for (const auto& [key, value] : extra.asObject()) {
        // On a clash of non-objects base wins: extra {"a":1,"b":2} with base {"a":5} gives
        // {"a":5,"b":2}.
        if (JSONValue* baseValue = members.find(key)) {
            *baseValue = addKeys(value, *baseValue);
        } else {
            members.set(key, value);
        }
    }
    return result;
}

} // namespace norvalle
