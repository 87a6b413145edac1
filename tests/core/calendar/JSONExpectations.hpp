#pragma once

#include "core/base/CoreError.hpp"
#include "core/calendar/EngineError.hpp"
#include "core/json/JSONValue.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace norvalle {

// The value writes the golden text (compared as canonical texts) and reads back from it.
template <typename T> void expectJSONForm(const T& value, const std::string& golden) {
    const JSONValue expected = JSONValue::parse(golden);
    EXPECT_EQ(JSONValue::encoding(value).canonicalText(), expected.canonicalText());
    EXPECT_TRUE(expected.decoded<T>() == value) << golden;
}

// The text reads as a value that writes the golden text.
template <typename T> void expectReadsAs(const std::string& text, const std::string& golden) {
    const T value = JSONValue::parse(text).decoded<T>();
    EXPECT_EQ(JSONValue::encoding(value).canonicalText(), JSONValue::parse(golden).canonicalText())
        << text;
}

template <typename Error> Error caught(auto&& action, Error fallback) {
    try {
        action();
    } catch (const Error& error) {
        return error;
    }
    ADD_FAILURE() << "no error of the expected type thrown";
    return fallback;
}

// The JSONDecodingError the text causes when read as T.
template <typename T> JSONDecodingError decodingError(const std::string& text) {
    return caught<JSONDecodingError>(
        [&] { JSONValue::parse(text).decoded<T>(); },
        JSONDecodingError(JSONDecodingError::Kind::syntax, "no error thrown"));
}

// A failed read: the error kind, and the key quoted in its message when one is given.
struct KeyedErrorCase {
    std::string text;
    JSONDecodingError::Kind kind;
    std::string key;
};

template <typename T> void expectKeyedErrors(const std::vector<KeyedErrorCase>& cases) {
    for (const KeyedErrorCase& c : cases) {
        const JSONDecodingError error = decodingError<T>(c.text);
        EXPECT_EQ(error.kind, c.kind) << c.text;
        if (!c.key.empty()) {
            EXPECT_NE(std::string(error.what()).find('"' + c.key + '"'), std::string::npos)
                << error.what();
        }
    }
}

template <typename T> EngineError engineError(const std::string& text) {
    return caught<EngineError>([&] { JSONValue::parse(text).decoded<T>(); },
                               EngineError::invalidDate());
}

template <typename T> CoreError coreError(const std::string& text) {
    return caught<CoreError>([&] { JSONValue::parse(text).decoded<T>(); },
                             CoreError::invalidSetting("no error thrown"));
}

inline std::set<std::string> keysOf(const JSONValue& object) {
    std::set<std::string> keys;
    for (const auto& member : object.asObject()) {
        keys.insert(member.first);
    }
    return keys;
}

} // namespace norvalle
