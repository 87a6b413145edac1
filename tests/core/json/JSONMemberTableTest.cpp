// A record described by a member table of every entry kind: what its JSON reading,
// writing, equality and hash derive from the one table.
#include "core/json/JSONMember.hpp"
#include "core/json/JSONMemberEquality.hpp"
#include "core/json/JSONMemberList.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace norvalle {
namespace {

// Shows that one constexpr table of members per record type is enough to read, write, compare and
// hash that record, and to find what a JSON object holds beyond it. A jsonMembersOf overload
// taking std::type_identity of the record supplies the table, so no instance is needed to reach
// it. Parcel covers tags, required, optional, fallback and empty-by-default members, Label covers
// text comparison, and Meter covers the lookup of keys and the order of errors. The tests go from
// text through JSONValue::parse to a record, or from a record through jsonObjectOf to canonical
// text, whose keys come out sorted and not in table order.
struct Parcel {
    std::string label;
    std::optional<std::string> note;
    SharedText place;
    std::int64_t count = 0;
    std::string shelf;
    std::vector<std::int64_t> sizes;
    std::map<std::string, std::int64_t> weights;
};

// The tag has no field behind it: writing puts "type":"parcel" into the object, while reading
// neither needs the key nor compares its value. The fallback "top" belongs to reading alone, so a
// Parcel built in code keeps an empty shelf and is written that way.
constexpr auto jsonMembersOf(std::type_identity<Parcel>) {
    return std::tuple{
        jsonTag("type", "parcel"),
        jsonMember("label", &Parcel::label),
        jsonMember("note", &Parcel::note),
        jsonMember("place", &Parcel::place),
        jsonMember("count", &Parcel::count),
        jsonMemberOr("shelf", &Parcel::shelf, "top"),
        jsonMemberOrEmpty("sizes", &Parcel::sizes),
        jsonMemberOrEmpty("weights", &Parcel::weights),
    };
}

// Errors of the parser and errors of the table both leave here as JSONDecodingError, which lets
// the refusal test catch a single type.
Parcel read(const std::string& text) {
    return jsonRecordOf<Parcel>(JSONValue::parse(text));
}

TEST(JSONMemberTableTest, ReadsEachEntryAsItSays) {
    // The tag reads "ignored" instead of "parcel" and the record is still accepted.
    const Parcel full = read(R"({"count":2,"label":"a","note":"n","place":"p","shelf":"low",)"
                             R"("sizes":[1,2],"type":"ignored","weights":{"x":3}})");
    EXPECT_EQ(full.label, "a");
    EXPECT_EQ(full.note, "n");
    EXPECT_EQ(full.place, "p");
    EXPECT_EQ(full.count, 2);
    EXPECT_EQ(full.shelf, "low");
    EXPECT_EQ(full.sizes, (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(full.weights, (std::map<std::string, std::int64_t>{{"x", 3}}));

    // Optional, fallback and empty members read missing and null alike.
    for (const char* text : {R"({"count":0,"label":"a"})",
                             R"({"count":0,"label":"a","note":null,"place":null,"shelf":null,)"
                             R"("sizes":null,"weights":null})"}) {
        const Parcel bare = read(text);
        EXPECT_EQ(bare.note, std::nullopt) << text;
        EXPECT_FALSE(bare.place.has_value()) << text;
        // The fallback replaces a null as well as a missing key, so the second text gives "top"
        // too.
        EXPECT_EQ(bare.shelf, "top") << text;
        EXPECT_TRUE(bare.sizes.empty()) << text;
        EXPECT_TRUE(bare.weights.empty()) << text;
    }
}

// The kind tells how the member failed and the message gives the path to it, outermost member
// first. For {"weights":{"x":null}} the path is "weights", then "x": weights itself may be null,
// but an entry inside it may not.
TEST(JSONMemberTableTest, ErrorsNameTheMember) {
    struct Refusal {
        const char* reason;
        const char* text;
        JSONDecodingError::Kind kind;
        const char* message;
    };
    const Refusal refusals[] = {
        {"required member missing", R"({"count":1})", JSONDecodingError::Kind::keyNotFound,
         "member \"label\" is missing"},
        {"required member null", R"({"count":1,"label":null})",
         JSONDecodingError::Kind::valueNotFound, "member \"label\" is null"},
        {"member of another type", R"({"count":"1","label":"a"})",
         JSONDecodingError::Kind::typeMismatch, "member \"count\": "},
        {"null entry of a map", R"({"count":1,"label":"a","weights":{"x":null}})",
         JSONDecodingError::Kind::valueNotFound, "member \"weights\": member \"x\" is null"},
        {"map that is not an object", R"({"count":1,"label":"a","weights":[]})",
         JSONDecodingError::Kind::typeMismatch, "member \"weights\": "},
        {"not an object", "[]", JSONDecodingError::Kind::typeMismatch, ""},
    };
    for (const Refusal& refusal : refusals) {
        try {
            read(refusal.text);
            // Reached only when read returns without throwing. The failure is not fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << refusal.reason << ": read";
        } catch (const JSONDecodingError& error) {
            EXPECT_EQ(error.kind, refusal.kind) << refusal.reason;
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            // Rows ending in a colon and a space leave the rest of the message open, and the empty
            // message of the last row matches any text, so that row checks only the kind.
            EXPECT_EQ(std::string(error.what()).rfind(refusal.message, 0), 0u)
                << refusal.reason << ": " << error.what();
        }
    }
}

// An optional without a value drops its key, while an empty string, list or map is still written,
// as "", [] and {}.
TEST(JSONMemberTableTest, WritesTheTagAndOnlyPresentOptionals) {
    Parcel parcel;
    parcel.label = "a";
    EXPECT_EQ(jsonObjectOf(parcel).canonicalText(),
              R"({"count":0,"label":"a","shelf":"","sizes":[],"type":"parcel","weights":{}})");
    parcel.note = "n";
    parcel.place = "p";
    // Given as b then a, the entries come out as a then b.
    parcel.weights = {{"b", 2}, {"a", 1}};
    const JSONValue json = jsonObjectOf(parcel);
    EXPECT_EQ(json.canonicalText(), R"({"count":0,"label":"a","note":"n","place":"p","shelf":"",)"
                                    R"("sizes":[],"type":"parcel","weights":{"a":1,"b":2}})");
    // The tag counts as known although Parcel has no field for it; otherwise "type" would be left
    // over here.
    EXPECT_FALSE(jsonRemainder(parcel, json).has_value());
}

// The test fills this aggregate by position, so text, note, place and count must keep this order.
struct Label {
    std::string text;
    std::optional<std::string> note;
    SharedText place;
    std::int64_t count = 0;
};

// The fallback for count is 1 while the field starts at 0: a record read without the key differs
// from one that is default constructed.
constexpr auto jsonMembersOf(std::type_identity<Label>) {
    return std::tuple{
        jsonTag("type", "label"),
        jsonMember("text", &Label::text),
        jsonMember("note", &Label::note),
        jsonMember("place", &Label::place),
        jsonMemberOr("count", &Label::count, std::int64_t{1}),
    };
}

TEST(JSONMemberTableTest, EqualityAndHashTakeTextsUnderCanonicalEquivalence) {
    // The same visible texts in two spellings: U+00E9 is one code point here and e followed by
    // U+0301 below. Their bytes differ, so comparing the strings bytewise would call the records
    // different. Plain, optional and shared texts each get such a pair.
    const Label composed{"caf\u00e9", "\u00e9t\u00e9", "\u00e0 c\u00f4t\u00e9", 2};
    const Label decomposed{"cafe\u0301", "e\u0301te\u0301", "a\u0300 co\u0302te\u0301", 2};
    EXPECT_TRUE(sameMembers(composed, decomposed));
    EXPECT_EQ(membersHash(composed), membersHash(decomposed));

    // Each row changes a single member of composed, so a comparison that skipped that member would
    // fail on its row. The place is tried both with other text and with none.
    const Label others[] = {
        {"cafe", composed.note, composed.place, 2},
        {composed.text, std::nullopt, composed.place, 2},
        {composed.text, composed.note, "a cote", 2},
        {composed.text, composed.note, std::nullopt, 2},
        {composed.text, composed.note, composed.place, 3},
    };
    for (const Label& other : others) {
        EXPECT_FALSE(sameMembers(composed, other)) << other.text;
    }
}

// Members are found in one walk of the object, yet read and reported as looking
// each entry up in table order would: the first failing entry of the table fails,
// and a key whose composed form is a listed one (the Kelvin sign U+212A is
// canonically the letter K) is that member.
struct Meter {
    std::string kind;
    std::optional<std::string> unit;
    std::int64_t scale = 0;
};

// The key is "Kind" with a capital although the field is kind, so a lowercase "kind" in the JSON
// is an unknown member and not this one.
constexpr auto jsonMembersOf(std::type_identity<Meter>) {
    return std::tuple{
        jsonMember("Kind", &Meter::kind),
        jsonMember("unit", &Meter::unit),
        jsonMember("scale", &Meter::scale),
    };
}

JSONValue toJSON(const Meter& meter) {
    return jsonObjectOf(meter);
}

TEST(JSONMemberTableTest, FindsMembersInOneWalkAsLookUpsWould) {
    const JSONValue json = JSONValue::parse(
        R"({"\u212Aind":"k","kind":"x","scale":2,"unit":null,"\u00e9":1,"zeta":{"a":1}})");
    const Meter meter = jsonRecordOf<Meter>(json);
    EXPECT_EQ(meter.kind, "k");
    EXPECT_EQ(meter.unit, std::nullopt);
    EXPECT_EQ(meter.scale, 2);
    const std::optional<JSONValue> remainder = jsonRemainder(meter, json);
    ASSERT_TRUE(remainder.has_value());
    EXPECT_EQ(remainder->canonicalText(), R"({"kind":"x","unit":null,"zeta":{"a":1},")"
                                          "\u00e9"
                                          R"(":1})");
    // The table gives the same remainder as writing the record out and subtracting its keys, so
    // the two ways must change together.
    EXPECT_EQ(remainder, JSONValue::subtractKeys(toJSON(meter), json));
    EXPECT_FALSE(jsonRemainder(meter, JSONValue::parse(R"({"Kind":"k","scale":2})")));

    // "scale" comes first in the object, "Kind" first in the table.
    try {
        // Three entries fail here: Kind is missing, unit is a number and scale is a string.
        // Reporting the first one met in the object would give a type mismatch for scale.
        jsonRecordOf<Meter>(JSONValue::parse(R"({"scale":"2","unit":1})"));
        ADD_FAILURE() << "read";
    } catch (const JSONDecodingError& error) {
        EXPECT_EQ(error.kind, JSONDecodingError::Kind::keyNotFound);
        EXPECT_STREQ(error.what(), "member \"Kind\" is missing");
    }
}

} // namespace
} // namespace norvalle
