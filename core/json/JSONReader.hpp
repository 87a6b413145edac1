#pragma once

// A pull reader over one JSON text, for decoding a record straight from its text:
// the caller walks objects member by member in the text's order and takes each value
// as it comes, so that no value tree is built for the members it decodes itself.

#include "core/json/JSONTextParser.hpp"
#include "core/json/JSONValue.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace norvalle {

// Reads as strictly as JSONValue::parse and fails with the same JSONDecodingError
// kinds, but it merges nothing: every member comes as written, repeated and
// canonically equivalent keys included, and telling them apart is the caller's part.
class JSONReader {
public:
    explicit JSONReader(std::string_view text);

    // Enters the object that comes next. JSONDecodingError(typeMismatch) when a value
    // of another kind comes, (syntax) at the end of the text.
    void enterObject();
    // The key of the next member of the object entered last, its value to be read
    // next; absent once the object ends, which leaves it. The view lasts until the
    // next call.
    std::optional<std::string_view> nextKey();
    // Whether the value that comes next is an object, a string, or null.
    bool nextIsObject();
    bool nextIsString();
    bool nextIsNull();
    // The string that comes next (nextIsString).
    std::string string();
    // The value that comes next, built whole.
    JSONValue value();
    // After the outermost value: only white space may follow.
    void finish();

private:
    jsonText::Parser parser_;
    // Where a key with escapes or non-ASCII bytes is decoded.
    std::string key_;
    // How deep the object being walked lies; 0 outside every object.
    int depth_ = 0;
    // Whether the object being walked has given no member yet.
    bool awaitsFirstMember_ = false;
};

} // namespace norvalle
