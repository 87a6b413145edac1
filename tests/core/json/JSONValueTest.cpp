/*
 * Covers JSONValue as a data type: equality with its matching hash, object keys, checked access,
 * and the pair subtractKeys and addKeys. Texts and keys are compared under canonical equivalence,
 * so a composed and a decomposed spelling count as one. Canonical text, with its keys sorted,
 * serves as the readable form in which results are checked. subtractKeys takes out of a full
 * object what a known form already has, and addKeys puts that remainder back.
 */
#include "core/json/JSONValue.hpp"

#include <gtest/gtest.h>
#include <unordered_set>

namespace norvalle {
namespace {

// U+00E9 as one code point, and below it e followed by the combining accent U+0301. They are
// canonically equivalent but differ in their bytes.
const std::string composedE = "\xC3\xA9";
const std::string decomposedE = "e\xCC\x81";

TEST(JSONValue, EqualityAndHashAgree) {
    struct Case {
        const char* name;
        // Implicit conversions build these from plain literals, so 2 and 2.0 both become numbers
        // while true stays a boolean.
        JSONValue a, b;
        bool equal;
    } cases[] = {
        {"zero and minus zero", 0.0, -0.0, true},
        {"integer and double", 2, 2.0, true},
        {"different numbers", 1, 1.5, false},
        {"number, boolean and string differ", 1, true, false},
        {"number and its text", 1, "1", false},
        {"null and false", nullptr, false, false},
        {"composed and decomposed text", "caf" + composedE, "caf" + decomposedE, true},
        {"different texts", "a", "b", false},
        {"arrays in order", JSONValue::Array{1, "x"}, JSONValue::Array{1.0, "x"}, true},
        {"arrays out of order", JSONValue::Array{1, 2}, JSONValue::Array{2, 1}, false},
        {"array and prefix", JSONValue::Array{1, 2}, JSONValue::Array{1}, false},
        {"objects by key set", JSONValue::parse(R"({"a":1,"b":[true]})"),
         JSONValue::parse(R"({"b":[true],"a":1})"), true},
        {"objects with a member more", JSONValue::parse(R"({"a":1})"),
         JSONValue::parse(R"({"a":1,"b":null})"), false},
        {"objects with another value", JSONValue::parse(R"({"a":1})"),
         JSONValue::parse(R"({"a":2})"), false},
        {"object keys in either composition",
         JSONValue::Object{{composedE + "t" + composedE, 1}, {"d", 2}, {"z", -0.0}},
         JSONValue::Object{{decomposedE + "t" + decomposedE, 1}, {"d", 2}, {"z", 0}}, true},
        {"empty object and array", JSONValue::object(), JSONValue::array(), false},
    };
    const std::hash<JSONValue> hash;
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        EXPECT_EQ(c.b == c.a, c.equal) << c.name << " (swapped)";
        // Only equal values must share a hash. Unequal ones may collide, so nothing is asked of
        // them.
        if (c.equal) {
            EXPECT_EQ(hash(c.a), hash(c.b)) << c.name;
        }
    }
    // The number 1, true and "1" stay three separate elements, as do the empty array and the empty
    // object.
    const std::unordered_set<JSONValue> distinct{
        1, true, "1", nullptr, JSONValue::array(), JSONValue::object(), JSONValue::Array{1}};
    EXPECT_EQ(distinct.size(), 7u);
}

TEST(JSONValue, ObjectKeysAreOneUnderCanonicalEquivalence) {
    JSONValue object = JSONValue::object();
    object.set("caf" + composedE, 1);
    object.set("b", 2);
    EXPECT_EQ(object.find("caf" + decomposedE)->asNumber(), 1);
    // The key matches the composed one already there, so its value is replaced and the size stays
    // 2. The stored key takes the new spelling, as the canonical text shows.
    object.set("caf" + decomposedE, 3);
    EXPECT_EQ(object.size(), 2u);
    EXPECT_EQ(object.canonicalText(), "{\"b\":2,\"caf" + decomposedE + "\":3}");
    // U+212A KELVIN SIGN composes to the ASCII letter K.
    object.set("K", 4);
    EXPECT_EQ(object.find("\xE2\x84\xAA")->asNumber(), 4);
    EXPECT_TRUE(object.erase("cafe" + std::string("\xCC\x81")));
    // The line above has removed the member, so its other spelling finds nothing either.
    EXPECT_FALSE(object.erase("caf" + composedE));
    EXPECT_EQ(object.canonicalText(), R"({"K":4,"b":2})");
}

// On a value of another kind, reading its content or setting a member throws, while find, erase
// and size answer as if there were no members: nullptr, false and 0.
TEST(JSONValue, AccessorsCheckTheKind) {
    JSONValue number = 1;
    EXPECT_THROW(number.asString(), JSONDecodingError);
    EXPECT_THROW(number.asArray(), JSONDecodingError);
    EXPECT_THROW(number.set("a", 1), JSONDecodingError);
    EXPECT_EQ(number.find("a"), nullptr);
    EXPECT_FALSE(number.erase("a"));
    EXPECT_EQ(number.size(), 0u);
    EXPECT_TRUE(JSONValue().isNull());
    // 2 to the power of 40 is well below 2 to the power of 53, so the integer survives the
    // conversion to double exactly.
    EXPECT_EQ(JSONValue(std::int64_t{1} << 40).asNumber(), 1099511627776.0);
    EXPECT_EQ(JSONValue(7u).asNumber(), 7.0);
    EXPECT_EQ(JSONValue::parse(R"({"o":{"x":1}})").description(), R"({"o":{"x":1}})");
}

// Presence of the key decides, not its value. In the first row updatedAt is known and goes, value
// is an object on both sides and is subtracted in turn, leaving sortOrder, and note is unknown and
// stays whole. Where nothing is left the result is nullopt and not an empty object. Arrays are not
// searched, so the extra element of "l" is not reported.
TEST(JSONValue, SubtractKeysKeepsWhatTheKnownFormLacks) {
    struct Case {
        const char* name;
        const char* known;
        const char* full;
        std::optional<std::string> remainder;
    } cases[] = {
        {"stamped record with new members",
         R"({"value":{"id":"x"},"updatedAt":"t","updatedBy":"d"})",
         R"({"value":{"id":"x","sortOrder":2},"updatedAt":"t","updatedBy":"d","note":"n"})",
         R"({"note":"n","value":{"sortOrder":2}})"},
        {"nothing beyond the known form", R"({"value":{"id":"x"},"updatedAt":"t"})",
         R"({"updatedAt":"t","value":{"id":"x"}})", std::nullopt},
        {"a null member the known form leaves out", R"({"id":"x"})", R"({"id":"x","due":null})",
         R"({"due":null})"},
        {"differing non-object values are not kept", R"({"a":1,"l":[1]})",
         R"({"a":2,"l":[1,{"x":1}]})", std::nullopt},
        {"object against non-object is not kept", R"({"a":1})", R"({"a":{"x":1}})", std::nullopt},
        {"known is not an object", "[]", R"({"a":1})", std::nullopt},
        {"full is not an object", R"({"a":1})", "1", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<JSONValue> remainder =
            JSONValue::subtractKeys(JSONValue::parse(c.known), JSONValue::parse(c.full));
        // A mismatch ends the test here, so c.remainder is known to hold a value when it is
        // dereferenced below.
        ASSERT_EQ(remainder.has_value(), c.remainder.has_value()) << c.name;
        if (remainder) {
            EXPECT_EQ(remainder->canonicalText(), *c.remainder) << c.name;
        }
    }
}

// Only where both sides hold an object under the same key are they merged. In the first row a
// stays 2 from the base, while o gets x from the extra and y from the base. If either argument is
// not an object, the base comes back unchanged.
TEST(JSONValue, AddKeysLetsTheBaseWinAndMergesObjects) {
    struct Case {
        const char* name;
        const char* extra;
        const char* base;
        const char* result;
    } cases[] = {
        {"merged member by member", R"({"a":1,"o":{"x":1}})", R"({"a":2,"o":{"y":2}})",
         R"({"a":2,"o":{"x":1,"y":2}})"},
        {"null member written back", R"({"due":null})", R"({"id":"x"})",
         R"({"due":null,"id":"x"})"},
        {"base value wins over an object", R"({"a":{"x":1}})", R"({"a":3})", R"({"a":3})"},
        {"extra not an object", "[1]", R"({"a":1})", R"({"a":1})"},
        {"base not an object", R"({"a":1})", "[2]", "[2]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            JSONValue::addKeys(JSONValue::parse(c.extra), JSONValue::parse(c.base)).canonicalText(),
            c.result)
            << c.name;
    }
    // The pair restores a record read with members this version does not know.
    const JSONValue full = JSONValue::parse(
        R"({"value":{"id":"x","sortOrder":2},"updatedAt":"t","updatedBy":"d","note":null})");
    const JSONValue known =
        JSONValue::parse(R"({"value":{"id":"x"},"updatedAt":"t","updatedBy":"d"})");
    // The remainder is {"note":null,"value":{"sortOrder":2}}. The null note has to count as a
    // member, or the restored text would lack it.
    EXPECT_EQ(JSONValue::addKeys(*JSONValue::subtractKeys(known, full), known).canonicalText(),
              full.canonicalText());
}

} // namespace
} // namespace norvalle
