#pragma once

// A type whose JSON form is an object may list its members in one place, beside
// its toJSON, found by argument-dependent lookup:
//     template <class Visit> void forEachJSONMember(const T& value, Visit&& visit);
// which calls visit(key, field) for every member the object may hold; a record's
// member table (JSONMember.hpp) gives it one. A field that is a std::optional or
// a SharedText stands for a member written only when it holds a value. From that list come the
// object itself (jsonObjectOf, for toJSON) and what a read object holds beyond it
// (jsonRemainder), the latter without building the object; from a member table
// also the record read from its object (jsonRecordOf, for fromJSON). Keys are
// ASCII.

#include "core/json/JSONCodec.hpp"
#include "core/json/JSONMember.hpp"
#include "core/json/JSONMemberSlots.hpp"
#include "core/json/JSONValue.hpp"
#include "core/text/SharedText.hpp"
#include "core/text/UnicodeText.hpp"

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace norvalle {

template <class T>
concept ListsJSONMembers = requires(const T& value) {
    forEachJSONMember(value, [](std::string_view, const auto&) {});
};

namespace jsonMemberList {

template <class Field> const Field* written(const Field& field) {
    return &field;
}

// An absent optional member is not written.
template <class Field> const Field* written(const std::optional<Field>& field) {
    return field ? &*field : nullptr;
}
inline const std::string* written(const SharedText& field) {
    return field ? &*field : nullptr;
}

// The field an entry writes for value, or nullptr when it writes none; a tag
// writes its text.
template <class Record> const std::string_view* writtenBy(const JSONTag& tag, const Record&) {
    return &tag.text;
}

template <class Entry, class Record>
const auto* writtenBy(const Entry& entry, const Record& value) {
    return written(value.*entry.field);
}

} // namespace jsonMemberList

// The object of the listed members, sized for them.
template <ListsJSONMembers T> JSONValue jsonObjectOf(const T& value) {
    std::size_t count = 0;
    forEachJSONMember(value, [&](std::string_view, const auto& field) {
        count += jsonMemberList::written(field) != nullptr ? 1 : 0;
    });
    JSONObject object;
    object.reserve(count);
    forEachJSONMember(value, [&](std::string_view key, const auto& field) {
        if (const auto* member = jsonMemberList::written(field)) {
            object.set(std::string(key), toJSON(*member));
        }
    });
    return JSONValue(std::move(object));
}

// What json holds beyond toJSON(value): the same as
// JSONValue::subtractKeys(toJSON(value), json).
template <class T> std::optional<JSONValue> jsonRemainder(const T& value, const JSONValue& json) {
    if (!json.isObject()) {
        return std::nullopt;
    }
    return JSONValue::subtractKeys(toJSON(value), json);
}

template <ListsJSONMembers T>
std::optional<JSONValue> jsonRemainder(const T& value, const JSONValue& json);

namespace jsonMemberList {

// Whether object holds just the members written for value and nothing beyond them
// inside those that are objects, so that nothing remains. Keys are unique under
// canonical equivalence, so as many members as written ones, each found, are the
// same set.
template <ListsJSONMembers T> bool holdsOnlyWritten(const T& value, const JSONObject& object) {
    std::size_t count = 0;
    bool only = true;
    forEachJSONMember(value, [&](std::string_view name, const auto& field) {
        const auto* member = written(field);
        if (!only || member == nullptr) {
            return;
        }
        ++count;
        const JSONValue* json = object.find(name);
        only = json != nullptr && (!json->isObject() || !jsonRemainder(*member, *json));
    });
    return only && count == object.size();
}

} // namespace jsonMemberList

// For a type that lists its members, each member of json is matched against the
// list under canonical equivalence, as JSONObject matches keys; only members that
// are objects on both sides are looked into.
template <ListsJSONMembers T>
std::optional<JSONValue> jsonRemainder(const T& value, const JSONValue& json) {
    if (!json.isObject()) {
        return std::nullopt;
    }
    // Records written by this version hold nothing else: that is checked first.
    if (jsonMemberList::holdsOnlyWritten(value, json.asObject())) {
        return std::nullopt;
    }
    std::vector<JSONObject::Member> remainder;
    // Named references, not a structured binding: the lambda below captures them.
    for (const JSONObject::Member& entry : json.asObject()) {
        const std::string& key = entry.first;
        const JSONValue& member = entry.second;
        // A listed key is ASCII and so its own composed form.
        std::string composedKey;
        std::string_view wanted = key;
        if (!text::isAscii(key)) {
            composedKey = text::composed(key);
            wanted = composedKey;
        }
        bool listed = false;
        forEachJSONMember(value, [&](std::string_view name, const auto& field) {
            if (listed || name != wanted) {
                return;
            }
            const auto* written = jsonMemberList::written(field);
            if (written == nullptr) {
                return;
            }
            listed = true;
            if (member.isObject()) {
                if (std::optional<JSONValue> inner = jsonRemainder(*written, member)) {
                    remainder.emplace_back(key, std::move(*inner));
                }
            }
        });
        if (!listed) {
            remainder.emplace_back(key, member);
        }
    }
    if (remainder.empty()) {
        return std::nullopt;
    }
    return JSONValue(JSONObject(std::move(remainder)));
}

// For a tabled type the same in one walk of json, each member found in the table
// by its key.
template <class T>
requires ListsJSONMembers<T> && TabulatesJSONMembers<T> std::optional<JSONValue>
jsonRemainder(const T& value, const JSONValue& json) {
    if (!json.isObject()) {
        return std::nullopt;
    }
    std::vector<JSONObject::Member> remainder;
    jsonMemberTable::forEachMemberSlot<T>(
        json.asObject(),
        [&](std::size_t position, const JSONObject::Member& member) {
            jsonMemberTable::visitEntryAt<T>(position, [&](const auto& entry) {
                const auto* written = jsonMemberList::writtenBy(entry, value);
                if (written == nullptr) {
                    remainder.push_back(member);
                } else if (member.second.isObject()) {
                    if (std::optional<JSONValue> inner = jsonRemainder(*written, member.second)) {
                        remainder.emplace_back(member.first, std::move(*inner));
                    }
                }
            });
        },
        [&](const JSONObject::Member& member) { remainder.push_back(member); });
    if (remainder.empty()) {
        return std::nullopt;
    }
    return JSONValue(JSONObject(std::move(remainder)));
}

namespace jsonMemberList {

// A member written only when present: a std::optional or a shared text.
template <class Field> inline constexpr bool isOptional = false;
template <class Field> inline constexpr bool isOptional<std::optional<Field>> = true;
template <> inline constexpr bool isOptional<SharedText> = true;

// Each entry reads the member found under its key (nullptr when there is none).
template <class Record> void read(const JSONTag&, const JSONValue*, Record&) {}

template <class Record, class Field>
void read(const JSONMember<Record, Field>& member, const JSONValue* json, Record& record) {
    if constexpr (isOptional<Field>) {
        using Value = std::decay_t<decltype(*std::declval<const Field&>())>;
        record.*member.field = jsonMembers::decodedOptional<Value>(json, member.key);
    } else {
        record.*member.field = jsonMembers::decodedRequired<Field>(json, member.key);
    }
}

template <class Record, class Field, class Fallback>
void read(const JSONMemberOr<Record, Field, Fallback>& member, const JSONValue* json,
          Record& record) {
    if (std::optional<Field> value = jsonMembers::decodedOptional<Field>(json, member.key)) {
        record.*member.field = std::move(*value);
    } else if constexpr (std::same_as<Fallback, JSONEmpty>) {
        record.*member.field = Field{};
    } else {
        record.*member.field = member.fallback;
    }
}

template <TabulatesJSONMembers T> constexpr bool readsMembers() {
    return !jsonMemberTable::allEntries<T>(
        [](const auto& entry) { return jsonMemberTable::isTag<std::decay_t<decltype(entry)>>; });
}

} // namespace jsonMemberList

// The record that json holds, read member by member in the order of T's table as
// each entry says (JSONMember.hpp); an error names the member's key. Reading a
// member of a JSON value that is not an object is JSONDecodingError(typeMismatch).
template <TabulatesJSONMembers T> T jsonRecordOf(const JSONValue& json) {
    std::array<const JSONValue*, jsonMemberTable::size<T>> found{};
    if constexpr (jsonMemberList::readsMembers<T>()) {
        found = jsonMemberTable::memberSlots<T>(json.asObject());
    }
    T record;
    std::size_t position = 0;
    jsonMemberTable::forEachEntry<T>([&](const auto& entry) {
        jsonMemberList::read(entry, found[position], record);
        ++position;
    });
    return record;
}

} // namespace norvalle
