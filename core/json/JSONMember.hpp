#pragma once

// The member table of a record whose JSON form is an object of its fields: the one
// place that names its members. A record declares it beside itself, found by
// argument-dependent lookup:
//     constexpr auto jsonMembersOf(std::type_identity<T>) {
//         return std::tuple{jsonMember("id", &T::id), ...};
//     }
// in the order of its JSON object, of its reading and of its equality and hash.
// From it come forEachJSONMember here (and so jsonObjectOf and jsonRemainder),
// jsonRecordOf (JSONMemberList.hpp), sameMembers and membersHash
// (JSONMemberEquality.hpp). Keys are ASCII.

#include <concepts>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace norvalle {

// A member held by a field. A plain field is required: missing is
// JSONDecodingError(keyNotFound), null valueNotFound. A std::optional or SharedText
// field is written only when it holds a value, and reads missing and null alike as
// absent.
template <class Record, class Field> struct JSONMember {
    std::string_view key;
    Field Record::*field;
};

// A member always written that reads missing and null alike as `fallback`.
template <class Record, class Field, class Fallback> struct JSONMemberOr {
    std::string_view key;
    Field Record::*field;
    Fallback fallback;
};

// The fallback of a member that reads missing and null alike as its field's empty
// value (an empty list or map).
struct JSONEmpty {};

// A constant member naming the case of a tagged union: written, never read (the
// union's reader chooses the case by it), compared or hashed.
struct JSONTag {
    std::string_view key;
    std::string_view text;
};

template <class Record, class Field>
constexpr JSONMember<Record, Field> jsonMember(std::string_view key, Field Record::*field) {
    return {key, field};
}

template <class Record, class Field, class Fallback>
constexpr JSONMemberOr<Record, Field, Fallback>
jsonMemberOr(std::string_view key, Field Record::*field, Fallback fallback) {
    return {key, field, std::move(fallback)};
}

template <class Record, class Field>
constexpr JSONMemberOr<Record, Field, JSONEmpty> jsonMemberOrEmpty(std::string_view key,
                                                                   Field Record::*field) {
    return {key, field, JSONEmpty{}};
}

constexpr JSONTag jsonTag(std::string_view key, std::string_view text) {
    return {key, text};
}

template <class T>
concept TabulatesJSONMembers = requires {
    jsonMembersOf(std::type_identity<T>{});
};

namespace jsonMemberTable {

// T's table, made once at compile time so that every use reads constants.
template <TabulatesJSONMembers T> inline constexpr auto of = jsonMembersOf(std::type_identity<T>{});

template <class Entry> inline constexpr bool isTag = std::same_as<Entry, JSONTag>;

// Calls each(entry) for every entry of T's table, in order.
template <TabulatesJSONMembers T, class Each> constexpr void forEachEntry(Each&& each) {
    std::apply([&](const auto&... entry) { (each(entry), ...); }, of<T>);
}

// Whether test(entry) holds for every entry of T's table, asking in order and
// stopping at the first that does not.
template <TabulatesJSONMembers T, class Test> constexpr bool allEntries(Test&& test) {
    return std::apply([&](const auto&... entry) { return (test(entry) && ...); }, of<T>);
}

} // namespace jsonMemberTable

// The member list of a tabled record: visit(key, field) for each member, a tag's
// text standing as its field.
template <TabulatesJSONMembers T, class Visit>
void forEachJSONMember(const T& value, Visit&& visit) {
    jsonMemberTable::forEachEntry<T>([&](const auto& entry) {
        if constexpr (jsonMemberTable::isTag<std::decay_t<decltype(entry)>>) {
            visit(entry.key, entry.text);
        } else {
            visit(entry.key, value.*entry.field);
        }
    });
}

} // namespace norvalle
