/*
 * Pins the canonical text of JSONValue byte for byte: no white space, sorted keys, and one
 * spelling for each number. The tables pair a value with its exact text, and numbers and
 * containers are also parsed back from that text. The last two tests mark the limits of the form:
 * equal strings may be written differently, and numbers that were read are written by value,
 * whatever digits they came with.
 */
#include "core/json/JSONValue.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace norvalle {
namespace {

struct CanonicalCase {
    const char* name;
    JSONValue value;
    std::string text;
};

TEST(JSONCanonicalText, Numbers) {
    const double twoTo53 = 9007199254740992.0;
    // Numbers get the shortest digits that read back as the same double, padded with zeros: 2^60
    // is 1152921504606846976 but is written 1152921504606847000. Plain notation runs from 0.000001
    // to just below 1e21; beyond either end an exponent is used.
    const CanonicalCase cases[] = {
        {"one point zero", 1.0, "1"},
        {"minus zero", -0.0, "0"},
        {"minus forty-two", -42.0, "-42"},
        {"2^53 - 1", twoTo53 - 1, "9007199254740991"},
        {"-(2^53 - 1)", -(twoTo53 - 1), "-9007199254740991"},
        {"2^53", twoTo53, "9007199254740992"},
        {"2^60 keeps its shortest digits", std::ldexp(1.0, 60), "1152921504606847000"},
        {"one half", 0.5, "0.5"},
        {"minus a half", -0.5, "-0.5"},
        {"fraction", 100.5, "100.5"},
        {"one tenth", 0.1, "0.1"},
        {"smallest plain", 0.000001, "0.000001"},
        {"first small exponent", 0.0000001, "1e-7"},
        {"small exponent with digits", 1.5e-7, "1.5e-7"},
        {"largest plain", 1e20 + 65536, "100000000000000070000"},
        {"first large exponent", 1e21, "1e+21"},
        {"large exponent with digits", -1.25e300, "-1.25e+300"},
        {"smallest subnormal", 5e-324, "5e-324"},
        {"largest double", std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {"infinity has no JSON form", std::numeric_limits<double>::infinity(), "null"},
    };
    for (const CanonicalCase& c : cases) {
        EXPECT_EQ(c.value.canonicalText(), c.text) << c.name;
        const JSONValue reread = JSONValue::parse(c.text);
        // Infinity is written as null, which is no number to read back, so only finite values are
        // compared.
        if (std::isfinite(c.value.asNumber())) {
            EXPECT_EQ(reread.asNumber(), c.value.asNumber()) << c.name << " reads back";
        }
    }
}

TEST(JSONCanonicalText, StringsAndEscapes) {
    // The string with the zero byte is given its length, 3, since a plain literal would end at
    // that byte. In the ill-formed case each of the two bad bytes is replaced on its own, which
    // gives two U+FFFD.
    const CanonicalCase cases[] = {
        {"plain", "abc", "\"abc\""},
        {"named escapes", "\b\t\n\f\r\"\\", R"("\b\t\n\f\r\"\\")"},
        {"other controls", std::string("\x00\x0b\x1f", 3), R"("\u0000\u000b\u001f")"},
        {"delete, slash and accent unescaped", "\x7f/\xC3\xA9", "\"\x7f/\xC3\xA9\""},
        {"astral character as UTF-8", "\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
        {"ill-formed bytes become U+FFFD", "a\xFF\xC3", "\"a\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const CanonicalCase& c : cases) {
        EXPECT_EQ(c.value.canonicalText(), c.text) << c.name;
    }
}

TEST(JSONCanonicalText, ContainersWithoutWhiteSpaceAndKeysInUtf16Order) {
    // Keys are ordered by UTF-16 units, not by bytes. U+1F600 begins with the unit D83D and so
    // comes before U+E000, although its first UTF-8 byte, F0, is greater than EE.
    const CanonicalCase cases[] = {
        {"empty array", JSONValue::array(), "[]"},
        {"empty object", JSONValue::object(), "{}"},
        {"literals", JSONValue::Array{true, false, nullptr}, "[true,false,null]"},
        {"members sorted", JSONValue::Object{{"b", 1}, {"a", JSONValue::Array{true, nullptr}}},
         R"({"a":[true,null],"b":1})"},
        {"upper case first, prefix first",
         JSONValue::Object{{"a", 1}, {"aa", 2}, {"B", 3}, {"b", 4}},
         R"({"B":3,"a":1,"aa":2,"b":4})"},
        {"astral key before private-use key",
         JSONValue::Object{{"\xEE\x80\x80", 1}, {"\xF0\x9F\x98\x80", 2}},
         "{\"\xF0\x9F\x98\x80\":2,\"\xEE\x80\x80\":1}"},
        {"escaped key", JSONValue::Object{{"\n", "\x1f"}}, R"({"\n":"\u001f"})"},
        {"nested", JSONValue::Object{{"o", JSONValue::Object{{"y", 2}, {"x", JSONValue::array()}}}},
         R"({"o":{"x":[],"y":2}})"},
    };
    for (const CanonicalCase& c : cases) {
        EXPECT_EQ(c.value.canonicalText(), c.text) << c.name;
        // Parsing the text and writing it again must change nothing.
        EXPECT_EQ(JSONValue::parse(c.text).canonicalText(), c.text) << c.name << " round trip";
    }
}

TEST(JSONCanonicalText, ComposedAndDecomposedTextsAreEqualButWrittenApart) {
    // The first text holds the accented letter as one character, the second as e followed by a
    // combining accent. They compare as equal, yet each keeps its own bytes when written, so equal
    // values do not guarantee equal texts.
    const JSONValue composed("caf\xC3\xA9");
    const JSONValue decomposed("cafe\xCC\x81");
    EXPECT_EQ(composed, decomposed);
    EXPECT_NE(composed.canonicalText(), decomposed.canonicalText());
}

TEST(JSONCanonicalText, ReadNumbersAreWrittenByValueNotByTheirDigits) {
    // The twenty digits exceed what a double holds, so the nearest double is written, with
    // seventeen digits and zeros after them.
    EXPECT_EQ(JSONValue::parse("12345678901234567890").canonicalText(), "12345678901234567000");
    EXPECT_EQ(JSONValue::parse("1.0").canonicalText(), "1");
    EXPECT_EQ(JSONValue::parse("-0.0").canonicalText(), "0");
    EXPECT_EQ(JSONValue::parse("2.50e1").canonicalText(), "25");
    EXPECT_EQ(JSONValue::parse("[ 1 , {\"b\" : 2 ,\"a\":\"x\"} ]").canonicalText(),
              R"([1,{"a":"x","b":2}])");
}

} // namespace
} // namespace norvalle
