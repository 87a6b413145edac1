/*
 * Both entry points read one whole document; checking keeps no contents, yet the returned value's
 * kind holds.
 */
#include "core/json/JSONTextParser.hpp"

namespace norvalle {

using jsonText::Parser;

JSONValue JSONValue::parse(std::string_view text) {
    return Parser(text, Parser::Mode::build).document();
}

JSONValue::Kind JSONValue::parsedKind(std::string_view text) {
    return Parser(text, Parser::Mode::check).document().kind();
}

} // namespace norvalle
