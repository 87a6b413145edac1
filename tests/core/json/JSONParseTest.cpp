/*
 * Fixes which texts the JSON parser accepts, what values they give and which kind of error the
 * others raise. Two entry points are held to the same grammar: JSONValue::parse builds the value,
 * and JSONValue::parsedKind checks the text and returns just the outermost kind. The helpers turn
 * a thrown JSONDecodingError into an optional kind, so tables of texts can be compared in one
 * loop. Beyond the grammar, the tests cover number range, nesting depth and repeated keys.
 */
#include "core/json/JSONValue.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Kind = JSONDecodingError::Kind;

// The error of parse, or of the parse that only checks the text.
std::optional<Kind> parseErrorKind(std::string_view text, bool checkOnly = false) {
    // The parsed result is dropped, since only the error matters. An exception of another type is
    // not caught and fails the test that called this.
    try {
        if (checkOnly) {
            JSONValue::parsedKind(text);
        } else {
            JSONValue::parse(text);
        }
    } catch (const JSONDecodingError& error) {
        return error.kind;
    }
    // No error means the text was accepted, so a test that expects nullopt expects success.
    return std::nullopt;
}

// The error of the parse that only checks the text.
std::optional<Kind> checkErrorKind(std::string_view text) {
    return parseErrorKind(text, true);
}

TEST(JSONParse, ReadsEachKindWithoutCrossingOver) {
    EXPECT_EQ(JSONValue::parse("1").kind(), JSONValue::Kind::number);
    EXPECT_EQ(JSONValue::parse("\"1\"").kind(), JSONValue::Kind::string);
    EXPECT_EQ(JSONValue::parse("true").kind(), JSONValue::Kind::boolean);
    EXPECT_EQ(JSONValue::parse(" null ").kind(), JSONValue::Kind::null);
    EXPECT_NE(JSONValue::parse("1"), JSONValue(true));

    // The surrogate pair joins into one code point: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600,
    // which is the four bytes F0 9F 98 80. The escaped slash loses its backslash, and -1.5E+2
    // reads as -150.
    const JSONValue value = JSONValue::parse(
        " {\"s\":\"a\\u00e9\\ud83d\\ude00\\/\\n\",\"n\":-1.5E+2,\"a\":[false,{}],\"z\":0}\r\n");
    EXPECT_EQ(value.find("s")->asString(), "a\xC3\xA9\xF0\x9F\x98\x80/\n");
    EXPECT_EQ(value.find("n")->asNumber(), -150);
    EXPECT_EQ(value.find("a")->asArray().size(), 2u);
    EXPECT_EQ(value.find("z")->asNumber(), 0);
    EXPECT_EQ(value.size(), 4u);

    EXPECT_EQ(JSONValue::parsedKind(" [1,{\"a\":[]}] "), JSONValue::Kind::array);
    EXPECT_EQ(JSONValue::parsedKind("\"\\u00e9\""), JSONValue::Kind::string);
    // The repeated key and the nested object do not matter to the result, which is the kind of the
    // outermost value.
    EXPECT_EQ(JSONValue::parsedKind(R"({"a":{"b":"c"},"a":1})"), JSONValue::Kind::object);
}

TEST(JSONParse, StringsReadWholeWhereverAnEscapeOrNonAsciiByteFalls) {
    struct Case {
        const char* name;
        std::string text;
        std::string value;
    } cases[] = {
        {"empty", R"("")", ""},
        {"plain, longer than a short string", R"("2025-01-01T00:00:00.000Z")",
         "2025-01-01T00:00:00.000Z"},
        {"escape after a long plain run", R"("occurrence-123456\tx")", "occurrence-123456\tx"},
        {"escape first", R"("\"quoted\"")", "\"quoted\""},
        {"non-ASCII between plain runs", "\"caf\xC3\xA9 au lait, tr\xC3\xA8s chaud\"",
         "caf\xC3\xA9 au lait, tr\xC3\xA8s chaud"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JSONValue::parse(c.text).asString(), c.value) << c.name;
        // The same string token is read again as an object key, so keys and values must decode
        // escapes and UTF-8 alike.
        EXPECT_EQ(JSONValue::parse("{" + c.text + ":1}").find(c.value)->asNumber(), 1) << c.name;
        EXPECT_EQ(JSONValue::parsedKind(c.text), JSONValue::Kind::string) << c.name;
    }
    // The raw literal ends after the Z, so the closing quote is missing and the plain run reaches
    // the end of the text.
    EXPECT_EQ(parseErrorKind(R"("2025-01-01T00:00:00.000Z)"), Kind::syntax);
    EXPECT_EQ(checkErrorKind(R"("2025-01-01T00:00:00.000Z)"), Kind::syntax);
    // A control byte or a lone continuation byte past a long plain run fails; DEL stands.
    EXPECT_EQ(parseErrorKind("\"0123456789abcdef\x01\""), Kind::syntax);
    EXPECT_EQ(parseErrorKind("\"0123456789abcdef\x80\""), Kind::syntax);
    // JSON bars raw characters below 0x20, and DEL is 0x7F.
    EXPECT_EQ(JSONValue::parse("\"0123456789abcdef\x7F\"").asString(), "0123456789abcdef\x7F");
}

// A number beyond the range of a double is an error and not infinity: 1e309 is above the largest
// finite value, about 1.8e308. In the rows with ordinary literals the parser gets the real byte,
// such as a raw tab, while raw literals hand it the backslash. The bytes C0 AF spell a slash in
// two bytes, ED A0 80 spells U+D800 and F4 90 80 80 spells U+110000, none of which UTF-8 allows.
TEST(JSONParse, RefusesTextThatIsNotStrictJSON) {
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"white space only", "  "},
        {"trailing garbage", "{} x"},
        {"two values", "1 2"},
        {"trailing comma in array", "[1,]"},
        {"trailing comma in object", R"({"a":1,})"},
        {"comment", "[1 /* c */]"},
        {"leading zero", "01"},
        {"leading plus", "+1"},
        {"bare point", "1."},
        {"point first", ".5"},
        {"empty exponent", "1e"},
        {"infinity literal", "Infinity"},
        {"overflowing number", "1e309"},
        {"overflowing long number", "-" + std::string(400, '9')},
        {"single quotes", "'a'"},
        {"unquoted key", "{a:1}"},
        {"missing colon", R"({"a" 1})"},
        {"unterminated string", "\"abc"},
        {"unterminated array", "[1"},
        {"raw control character", "\"a\tb\""},
        {"unknown escape", R"("\x41")"},
        {"short unicode escape", R"("\u12")"},
        {"lone high surrogate", R"("\ud83d")"},
        {"high surrogate then letter", R"("\ud83dx")"},
        {"high surrogate then non-surrogate", R"("\ud83d\u0041")"},
        {"lone low surrogate", R"("\ude00")"},
        {"truncated literal", "tru"},
        {"stray byte above ASCII", "\"\xFF\""},
        {"cut-off sequence", "\"\xC3\""},
        {"overlong slash", "\"\xC0\xAF\""},
        {"UTF-8 surrogate", "\"\xED\xA0\x80\""},
        {"above U+10FFFF", "\"\xF4\x90\x80\x80\""},
        {"non-ASCII outside strings", "\xC3\xA9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseErrorKind(c.text), Kind::syntax) << c.name;
        EXPECT_EQ(checkErrorKind(c.text), Kind::syntax) << c.name;
    }
}

// Underflow is accepted where overflow is refused. The second number is about -1e-337 and rounds
// to zero, written without its sign. 1e-320 is still representable as a subnormal double and must
// not be flushed to zero.
TEST(JSONParse, NumbersTooSmallForADoubleReadAsZero) {
    EXPECT_EQ(JSONValue::parse("1e-400").asNumber(), 0);
    EXPECT_EQ(JSONValue::parse("-0.0000001e-330").canonicalText(), "0");
    EXPECT_EQ(JSONValue::parse("1e-320").asNumber(), 1e-320);
}

TEST(JSONParse, NestingBeyondTheLimitIsRefusedWithoutExhaustingTheStack) {
    // A depth of 2 gives [[]], so the depth is the number of arrays open at once. The limit itself
    // is allowed and one more is refused.
    const auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    EXPECT_EQ(parseErrorKind(nested(JSONValue::maximumDepth)), std::nullopt);
    EXPECT_EQ(parseErrorKind(nested(JSONValue::maximumDepth + 1)), Kind::tooDeep);
    // These brackets are never closed, yet the error is the depth and not the syntax: the limit
    // has to stop the parser on the way down, before it reaches the end of the text.
    EXPECT_EQ(parseErrorKind(std::string(1'000'000, '[')), Kind::tooDeep);
    EXPECT_EQ(checkErrorKind(nested(JSONValue::maximumDepth)), std::nullopt);
    EXPECT_EQ(checkErrorKind(nested(JSONValue::maximumDepth + 1)), Kind::tooDeep);
    // Objects count towards the same limit, here with 100,000 of them open and none closed.
    std::string objects;
    for (int i = 0; i < 100'000; ++i) {
        objects += "{\"a\":";
    }
    EXPECT_EQ(parseErrorKind(objects), Kind::tooDeep);
}

TEST(JSONParse, DuplicateKeysKeepTheLastMember) {
    EXPECT_EQ(JSONValue::parse(R"({"a":1,"b":2,"a":3})").canonicalText(), R"({"a":3,"b":2})");
    // The same key composed and decomposed is one key; the later spelling stays.
    const JSONValue value = JSONValue::parse("{\"caf\xC3\xA9\":1,\"cafe\xCC\x81\":2}");
    EXPECT_EQ(value.canonicalText(), "{\"cafe\xCC\x81\":2}");
    // The composed spelling still finds the member, although the key is now stored decomposed.
    EXPECT_EQ(value.find("caf\xC3\xA9")->asNumber(), 2);
}

} // namespace
} // namespace norvalle
