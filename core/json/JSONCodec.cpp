/*
 * Converts the basic types to and from JSONValue and raises the errors that the member templates
 * report. The JSONValue accessors check the kind of a value, which leaves the range of integers to
 * be checked here, as numbers are held as doubles. A decoding error gains the key of each
 * enclosing member on its way out.
 */
#include "core/json/JSONCodec.hpp"

#include "core/json/JSONNumberText.hpp"

#include <cmath>
#include <limits>

namespace norvalle {

namespace {

// 2^63, the first double above every int64.
constexpr double int64End = 9223372036854775808.0;

// The type phrase ends the message, article included: 1.5 read as int gives "the number 1.5 is not
// a 32-bit integer".
[[noreturn]] void throwNotInteger(double number, const char* type) {
    std::string text;
    appendJSONNumber(number, text);
    throw JSONDecodingError(JSONDecodingError::Kind::dataCorrupted,
                            "the number " + text + " is not " + type);
}

} // namespace

JSONValue toJSON(const std::string& value) {
    return JSONValue(value);
}

JSONValue toJSON(std::string_view value) {
    return JSONValue(value);
}

// Without this overload a string literal would convert to bool, a standard conversion that ranks
// above building a string or string_view.
JSONValue toJSON(const char* value) {
    return JSONValue(value);
}

JSONValue toJSON(bool value) {
    return JSONValue(value);
}

JSONValue toJSON(std::int64_t value) {
    return JSONValue(value);
}

JSONValue toJSON(int value) {
    return JSONValue(value);
}

JSONValue toJSON(double value) {
    return JSONValue(value);
}

JSONValue toJSON(const JSONValue& value) {
    return value;
}

std::string fromJSON(const JSONValue& json, std::type_identity<std::string>) {
    return json.asString();
}

// Reached through decoded() on an rvalue, as in takeRequiredMember; the text is moved out of the
// value.
std::string fromJSON(JSONValue&& json, std::type_identity<std::string>) {
    return std::move(json.asString());
}

bool fromJSON(const JSONValue& json, std::type_identity<bool>) {
    return json.asBool();
}

std::int64_t fromJSON(const JSONValue& json, std::type_identity<std::int64_t>) {
    const double number = json.asNumber();
    // NaN fails the first test, being unequal to itself; infinities pass it and fail the range.
    // The upper test needs >= because 2^63 - 1 has no exact double, while -2^63 has one and is
    // accepted.
    if (std::trunc(number) != number || number < -int64End || number >= int64End) {
        throwNotInteger(number, "a 64-bit integer");
    }
    return static_cast<std::int64_t>(number);
}

int fromJSON(const JSONValue& json, std::type_identity<int>) {
    const double number = json.asNumber();
    // Both int limits are exact as doubles, so plain comparisons do: 2147483647 passes and
    // 2147483648 throws.
    if (std::trunc(number) != number || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        throwNotInteger(number, "a 32-bit integer");
    }
    return static_cast<int>(number);
}

double fromJSON(const JSONValue& json, std::type_identity<double>) {
    return json.asNumber();
}

JSONValue fromJSON(const JSONValue& json, std::type_identity<JSONValue>) {
    return json;
}

namespace jsonMembers {

const JSONValue* lookUp(const JSONValue& object, std::string_view key) {
    return object.asObject().find(key);
}

void throwMissing(std::string_view key, bool isNull) {
    const std::string name = "member \"" + std::string(key) + "\"";
    if (isNull) {
        throw JSONDecodingError(JSONDecodingError::Kind::valueNotFound, name + " is null");
    }
    throw JSONDecodingError(JSONDecodingError::Kind::keyNotFound, name + " is missing");
}

// The kind is kept, so callers can still tell missing from null. Nested keys read outermost first,
// as in: member "link": member "id" is missing.
void rethrowInMember(const JSONDecodingError& error, std::string_view key) {
    throw JSONDecodingError(error.kind,
                            "member \"" + std::string(key) + "\": " + std::string(error.what()));
}

} // namespace jsonMembers

} // namespace norvalle
