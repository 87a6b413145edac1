#pragma once

// Records read straight from their JSON text through a JSONReader, member by member
// in the text's order, with the result that jsonRecordOf and jsonRemainder give for
// the parsed text: the same record and the same members beyond it. Only texts of the
// usual shape are read here; any other text fails, and its caller reads it through
// JSONValue as before, which gives the true result or the true error. That keeps
// the rules of the value tree (repeated and canonically equivalent keys, error
// order) in one place.
//
// A tabled type whose fromJSON is jsonRecordOf opts in beside its member table:
//     constexpr bool readsAsJSONRecord(std::type_identity<T>) { return true; }
// Its members of opted-in types are read the same way; every other member is built
// as a value (small: a scalar, or a nested object such as a schedule) and decoded
// with its own fromJSON.

#include "core/json/JSONMember.hpp"
#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONMemberSlots.hpp"
#include "core/json/JSONReader.hpp"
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
concept ReadsAsJSONRecord = TabulatesJSONMembers<T> && ListsJSONMembers<T> && requires {
    requires readsAsJSONRecord(std::type_identity<T>{});
};

namespace jsonRecordText {

// Fails the fast reading; the caller reads the text through JSONValue.
[[noreturn]] inline void decline(std::string_view why) {
    throw JSONDecodingError(JSONDecodingError::Kind::dataCorrupted,
                            "JSON text read through a value: " + std::string(why));
}

// Finds keys in T's table. A text written in key order (as the canonical text is) gives
// them in the table's order with members left out between, so the search goes on
// from the last key found, and a key is compared only where its length and first byte
// agree: most keys are found with one comparison.
template <TabulatesJSONMembers T> class SlotFinder {
public:
    // The position of key in T's table, or the table's size when it names no member.
    std::size_t slotOf(std::string_view key) {
        constexpr const auto& keys = jsonMemberTable::sortedKeys<T>;
        for (std::size_t index = next_; index < keys.size(); ++index) {
            if (matches(keys[index].key, key)) {
                next_ = index + 1;
                return keys[index].position;
            }
        }
        for (std::size_t index = 0; index < next_; ++index) {
            if (matches(keys[index].key, key)) {
                next_ = index + 1;
                return keys[index].position;
            }
        }
        return keys.size();
    }

private:
    static bool matches(std::string_view tableKey, std::string_view key) {
        return tableKey.size() == key.size() && (key.empty() || tableKey[0] == key[0]) &&
               tableKey == key;
    }

    std::size_t next_ = 0;
};

// Keys compare as bytes here: a non-ASCII key might match another key or a table
// key under canonical equivalence.
inline void requireAsciiKey(std::string_view key) {
    if (!text::isAscii(key)) {
        decline("a non-ASCII key");
    }
}

inline void requireNewKey(const std::vector<JSONObject::Member>& members, std::string_view key) {
    for (const JSONObject::Member& member : members) {
        if (member.first == key) {
            decline("a repeated key");
        }
    }
}

template <class T, class Entry>
void readMember(const Entry& entry, std::string_view key, JSONReader& reader, T& record,
                std::vector<JSONObject::Member>& remainder);

} // namespace jsonRecordText

// Reads into record, every member of which it sets, the record that the object
// coming next in reader holds; what the object holds beyond the record is appended to
// remainder as jsonRemainder gives it. Throws on any text not read here (see above).
template <ReadsAsJSONRecord T>
void jsonRecordFromText(JSONReader& reader, T& record, std::vector<JSONObject::Member>& remainder) {
    constexpr std::size_t count = jsonMemberTable::size<T>;
    std::array<bool, count> seen{};
    jsonRecordText::SlotFinder<T> slots;
    reader.enterObject();
    while (const std::optional<std::string_view> key = reader.nextKey()) {
        jsonRecordText::requireAsciiKey(*key);
        const std::size_t position = slots.slotOf(*key);
        if (position == count) {
            jsonRecordText::requireNewKey(remainder, *key);
            std::string name(*key);
            remainder.emplace_back(std::move(name), reader.value());
            continue;
        }
        if (seen[position]) {
            jsonRecordText::decline("a repeated key");
        }
        seen[position] = true;
        jsonMemberTable::visitEntryAt<T>(position, [&](const auto& entry) {
            jsonRecordText::readMember(entry, *key, reader, record, remainder);
        });
    }
    // The members not given read as missing, as jsonRecordOf reads them.
    for (std::size_t position = 0; position < count; ++position) {
        if (!seen[position]) {
            jsonMemberTable::visitEntryAt<T>(
                position, [&](const auto& entry) { jsonMemberList::read(entry, nullptr, record); });
        }
    }
}

namespace jsonRecordText {

template <class Entry> inline constexpr bool isPlainMember = false;
template <class Record, class Field>
inline constexpr bool isPlainMember<JSONMember<Record, Field>> = !jsonMemberList::isOptional<Field>;

// The type a member's value decodes to when it is not null, as
// jsonMemberList::read decodes it: an optional member's value type, else the field.
template <class Field> struct OptionalValue { using Type = Field; };
template <class Field> struct OptionalValue<std::optional<Field>> { using Type = Field; };
template <> struct OptionalValue<SharedText> { using Type = std::string; };
template <class Entry> struct NonNullTarget;
template <class Record, class Field> struct NonNullTarget<JSONMember<Record, Field>> {
    using Type = typename OptionalValue<Field>::Type;
};
template <class Record, class Field, class Fallback>
struct NonNullTarget<JSONMemberOr<Record, Field, Fallback>> {
    using Type = Field;
};

template <class T, class Entry>
void readMember(const Entry& entry, std::string_view key, JSONReader& reader, T& record,
                std::vector<JSONObject::Member>& remainder) {
    if constexpr (jsonMemberTable::isTag<Entry>) {
        // A tag is never read, and what it holds is never a remainder.
        reader.value();
    } else {
        using Field = std::decay_t<decltype(record.*entry.field)>;
        if constexpr (isPlainMember<Entry> && ReadsAsJSONRecord<Field>) {
            if (reader.nextIsObject()) {
                // The reader's next keys replace the text key views.
                std::string name(key);
                std::vector<JSONObject::Member> inner;
                jsonRecordFromText(reader, record.*entry.field, inner);
                if (!inner.empty()) {
                    remainder.emplace_back(std::move(name),
                                           JSONValue(JSONObject(std::move(inner))));
                }
                return;
            }
        }
        using Target = typename NonNullTarget<Entry>::Type;
        if constexpr (std::same_as<Target, std::string>) {
            // A text field takes a string as it is, with no value between.
            if (reader.nextIsString()) {
                record.*entry.field = reader.string();
                return;
            }
        }
        JSONValue json = reader.value();
        if (json.isNull()) {
            jsonMemberList::read(entry, &json, record);
            if (jsonMemberList::writtenBy(entry, record) == nullptr) {
                remainder.emplace_back(std::string(key), JSONValue());
            }
            return;
        }
        if (json.isString()) {
            // A text is moved out: nothing of it is read again.
            record.*entry.field = jsonMembers::decodedMember<Target>(std::move(json), key);
        } else {
            record.*entry.field = jsonMembers::decodedMember<Target>(json, key);
        }
        const auto* written = jsonMemberList::writtenBy(entry, record);
        if (written == nullptr) {
            decline("a value that reads as absent");
        }
        if (json.isObject()) {
            if (std::optional<JSONValue> inner = jsonRemainder(*written, json)) {
                remainder.emplace_back(std::string(key), std::move(*inner));
            }
        }
    }
}

} // namespace jsonRecordText

} // namespace norvalle
