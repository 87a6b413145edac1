/*
 * Walks JSON text member by member without building the outer object, and holds the reader to what
 * JSONValue::parse accepts. The calls follow a fixed order: enterObject, then nextKey until it
 * gives no key, with each key followed by either a nested enterObject or value, and finish once
 * the outer object is done. Both report failure as a JSONDecodingError, so their error kinds can
 * be compared directly.
 */
#include "core/json/JSONReader.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace norvalle {
namespace {

// Every member of the outer object as "key=canonical value", nested objects walked
// member by member.
std::vector<std::string> walked(std::string_view text) {
    JSONReader reader(text);
    std::vector<std::string> members;
    // The lambda receives itself as self because it has no name to call inside its own body, and
    // the explicit void return type is what allows that recursive call.
    const auto walk = [&](const auto& self, const std::string& prefix) -> void {
        reader.enterObject();
        while (const auto key = reader.nextKey()) {
            const std::string name = prefix + std::string(*key);
            // This only looks ahead: the nested call's enterObject is what consumes the opening
            // brace. An empty nested object adds nothing to the list.
            if (reader.nextIsObject()) {
                self(self, name + ".");
            } else {
                members.push_back(name + "=" + reader.value().canonicalText());
            }
        }
    };
    walk(walk, "");
    reader.finish();
    return members;
}

// Both members named b appear, in their written places, where parse would keep just the last. The
// empty a.z leaves no entry.
TEST(JSONReader, WalksMembersAsWrittenRepeatsIncluded) {
    EXPECT_EQ(
        walked(R"( {"b":1, "a":{"x":[1,{"y":null}],"z":{}}, "b":"\u00e9\n", "c":{"d":true}} )"),
        (std::vector<std::string>{"b=1", "a.x=[1,{\"y\":null}]", "b=\"\u00e9\\n\"", "c.d=true"}));
    EXPECT_EQ(walked("{}"), std::vector<std::string>{});
}

// The reader refuses what JSONValue::parse refuses, with the same kind of error.
TEST(JSONReader, RefusesWhatParseRefuses) {
    // Apart from its 600 nested arrays this text is well formed, so depth is the only ground for
    // refusing it.
    const std::string deep = "{\"a\":" + std::string(600, '[') + std::string(600, ']') + "}";
    // Every element must be a const char* for the braced list to have one element type, hence
    // deep.c_str().
    for (const std::string text :
         {"", "{", "{\"a\"}", "{\"a\":1,}", "{,\"a\":1}", "{\"a\":1 \"b\":2}", "{\"a\":01}",
          "{\"a\":\"\\x\"}", "{\"a\":\"\xC3\x28\"}", "{\"a\":1e400}", "{\"a\":1}}", "{a:1}",
          "{\"a\":[1,]}", "{\"a\":\"\\ud800\"}", deep.c_str()}) {
        // The expected kind comes from parse itself, so the two stay in step even if parse changes
        // how it classifies an error.
        JSONDecodingError::Kind expected{};
        try {
            JSONValue::parse(text);
            ADD_FAILURE() << "parse read " << text;
        } catch (const JSONDecodingError& error) {
            expected = error.kind;
        }
        try {
            walked(text);
            ADD_FAILURE() << "the reader read " << text;
        } catch (const JSONDecodingError& error) {
            EXPECT_EQ(error.kind, expected) << text;
        }
    }
}

TEST(JSONReader, AnotherKindOfValueIsNoObject) {
    for (const char* text : {"[]", "5", "\"x\"", "null"}) {
        JSONReader reader(text);
        try {
            reader.enterObject();
            ADD_FAILURE() << text;
        } catch (const JSONDecodingError& error) {
            EXPECT_EQ(error.kind, JSONDecodingError::Kind::typeMismatch) << text;
        }
    }
}

} // namespace
} // namespace norvalle
