/*
 * Walks one text with a single parser whose position all calls share, so each member's value must
 * be taken before the next key is asked for. Entering an object raises the depth, and nextKey
 * lowers it at the closing brace.
 */
#include "core/json/JSONReader.hpp"

#include <utility>

namespace norvalle {

using jsonText::Parser;

JSONReader::JSONReader(std::string_view text)
    // Records are shallow: the stacks that nested values need grow when they come.
    : parser_(text, Parser::Mode::build, false) {}

void JSONReader::enterObject() {
    const char next = parser_.peekAfterWhitespace();
    if (next != '{') {
        if (parser_.atEnd()) {
            parser_.fail("unexpected end of text");
        }
        // A value of another kind is read for its syntax errors first.
        parser_.parseValue(depth_);
        parser_.fail("expected an object", JSONDecodingError::Kind::typeMismatch);
    }
    // Checked before the brace is consumed, so the error gives the brace's offset.
    parser_.checkDepth(depth_ + 1);
    parser_.skipped('{');
    ++depth_;
    awaitsFirstMember_ = true;
}

std::optional<std::string_view> JSONReader::nextKey() {
    // One flag serves all depths: it is false once an inner object ends, so the outer one then
    // expects a comma.
    const bool first = std::exchange(awaitsFirstMember_, false);
    if (parser_.skipped('}')) {
        --depth_;
        return std::nullopt;
    }
    if (!first) {
        parser_.skipWhitespace();
        parser_.expect(',', "',' or '}'");
    }
    // A brace after a comma fails here, as in {"a":1,}.
    if (parser_.peekAfterWhitespace() != '"') {
        parser_.fail("expected a member name");
    }
    const std::string_view key = parser_.parseStringView(key_);
    parser_.skipWhitespace();
    parser_.expect(':', "':'");
    return key;
}

bool JSONReader::nextIsObject() {
    return parser_.peekAfterWhitespace() == '{';
}

bool JSONReader::nextIsString() {
    return parser_.peekAfterWhitespace() == '"';
}

std::string JSONReader::string() {
    if (!nextIsString()) {
        parser_.fail("expected a string", JSONDecodingError::Kind::typeMismatch);
    }
    return parser_.parseString();
}

bool JSONReader::nextIsNull() {
    // Looks at one byte only; value() rejects a misspelt literal.
    return parser_.peekAfterWhitespace() == 'n';
}

JSONValue JSONReader::value() {
    parser_.skipWhitespace();
    // Nesting counts on from here: at depth 2, an array is checked as level 3.
    return parser_.parseValue(depth_);
}

void JSONReader::finish() {
    if (!parser_.atEnd()) {
        parser_.fail("unexpected text after the value");
    }
}

} // namespace norvalle
