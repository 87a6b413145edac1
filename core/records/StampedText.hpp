#pragma once

// A stamped record read straight from its stored line, without a value tree.

#include "core/json/JSONReader.hpp"
#include "core/json/JSONRecordText.hpp"
#include "core/records/Stamped.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norvalle {

// The record that fromJSON(JSONValue::parse(text)) reads, unknown members included,
// for texts of the usual shape; absent for any other text (one that does not read,
// or holds repeated or non-ASCII keys, ...), which the caller reads through
// JSONValue to get the true result or error.
template <ReadsAsJSONRecord T> std::optional<Stamped<T>> stampedFromText(std::string_view text) {
    try {
        JSONReader reader(text);
        reader.enterObject();
        std::optional<T> value;
        std::optional<std::string> updatedAt;
        std::optional<std::string> updatedBy;
        std::vector<JSONObject::Member> unknown;
        const auto readStamp = [&](std::optional<std::string>& stamp) {
            JSONValue json = reader.value();
            if (stamp || !json.isString()) {
                jsonRecordText::decline("a repeated or unread stamp");
            }
            stamp = std::move(json.asString());
        };
        while (const std::optional<std::string_view> key = reader.nextKey()) {
            jsonRecordText::requireAsciiKey(*key);
            if (*key == "value") {
                if (value) {
                    jsonRecordText::decline("a repeated key");
                }
                std::vector<JSONObject::Member> inner;
                value = jsonRecordFromText<T>(reader, inner);
                if (!inner.empty()) {
                    unknown.emplace_back("value", JSONValue(JSONObject(std::move(inner))));
                }
            } else if (*key == "updatedAt") {
                readStamp(updatedAt);
            } else if (*key == "updatedBy") {
                readStamp(updatedBy);
            } else {
                jsonRecordText::requireNewKey(unknown, *key);
                std::string name(*key);
                unknown.emplace_back(std::move(name), reader.value());
            }
        }
        reader.finish();
        if (!value || !updatedAt || !updatedBy) {
            return std::nullopt;
        }
        Stamped<T> record(std::move(*value), std::move(*updatedAt), std::move(*updatedBy));
        if (!unknown.empty()) {
            record.unknown = JSONValue(JSONObject(std::move(unknown)));
        }
        return record;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace norvalle
