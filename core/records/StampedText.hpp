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

// Reads into record, fresh as Stamped(T{}, "", ""), the record that
// fromJSON(JSONValue::parse(text)) reads, unknown members included, for texts of the
// usual shape; false for any other text (one that does not read, or holds repeated or
// non-ASCII keys, ...), which the caller reads through JSONValue to get the true result
// or error. Reading in place lets the caller decode straight into the map node that
// keeps the record; after false, record holds parts of the text and is thrown away.
template <ReadsAsJSONRecord T> bool readStampedText(std::string_view text, Stamped<T>& record) {
    try {
        JSONReader reader(text);
        reader.enterObject();
        bool hasValue = false;
        bool hasUpdatedAt = false;
        bool hasUpdatedBy = false;
        std::vector<JSONObject::Member> unknown;
        const auto readStamp = [&](bool& seen, std::string& stamp) {
            if (seen || !reader.nextIsString()) {
                jsonRecordText::decline("a repeated stamp, or one that is no text");
            }
            seen = true;
            stamp = reader.string();
        };
        while (const std::optional<std::string_view> key = reader.nextKey()) {
            jsonRecordText::requireAsciiKey(*key);
            if (*key == "value") {
                if (hasValue) {
                    jsonRecordText::decline("a repeated key");
                }
                hasValue = true;
                std::vector<JSONObject::Member> inner;
                jsonRecordFromText(reader, record.value, inner);
                if (!inner.empty()) {
                    unknown.emplace_back("value", JSONValue(JSONObject(std::move(inner))));
                }
            } else if (*key == "updatedAt") {
                readStamp(hasUpdatedAt, record.updatedAt);
            } else if (*key == "updatedBy") {
                readStamp(hasUpdatedBy, record.updatedBy);
            } else {
                jsonRecordText::requireNewKey(unknown, *key);
                std::string name(*key);
                unknown.emplace_back(std::move(name), reader.value());
            }
        }
        reader.finish();
        if (!hasValue || !hasUpdatedAt || !hasUpdatedBy) {
            return false;
        }
        if (!unknown.empty()) {
            record.unknown = JSONValue(JSONObject(std::move(unknown)));
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The same record as a value; absent where readStampedText gives false.
template <ReadsAsJSONRecord T> std::optional<Stamped<T>> stampedFromText(std::string_view text) {
    std::optional<Stamped<T>> record(std::in_place, T{}, std::string(), std::string());
    if (!readStampedText(text, *record)) {
        return std::nullopt;
    }
    return record;
}

} // namespace norvalle
