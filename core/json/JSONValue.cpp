/*
 * Gives JSONValue its kind-checked access, equality and hashing over the variant in storage_. The
 * as accessors turn a wrong kind into a JSONDecodingError through throwMismatch, while find, erase
 * and size treat it as nothing there. Equality and hash must change together: values that compare
 * equal have to hash alike, and both recurse through nested arrays and objects.
 */
#include "core/json/JSONValue.hpp"

#include "core/text/UnicodeText.hpp"

#include <ostream>

namespace norvalle {

namespace {

const char* kindName(JSONValue::Kind kind) {
    switch (kind) {
    case JSONValue::Kind::string:
        return "a string";
    case JSONValue::Kind::number:
        return "a number";
    case JSONValue::Kind::boolean:
        return "a boolean";
    case JSONValue::Kind::null:
        return "null";
    case JSONValue::Kind::array:
        return "an array";
    case JSONValue::Kind::object:
        return "an object";
    }
    return "a value";
}

// Being noreturn, it leaves the accessors past the check with the right kind proven. Calling
// asString on a null reports "expected a string, found null".
[[noreturn]] void throwMismatch(JSONValue::Kind expected, JSONValue::Kind found) {
    throw JSONDecodingError(JSONDecodingError::Kind::typeMismatch,
                            std::string("expected ") + kindName(expected) + ", found " +
                                kindName(found));
}

// splitmix64's finaliser: spreads every input bit over the whole hash.
std::size_t mixed(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return static_cast<std::size_t>(x);
}

// The seed is weighted by 31 before the value is added, so swapping the two changes the sum: 1 and
// 2 make 33, 2 and 1 make 63.
std::size_t combined(std::size_t seed, std::size_t value) {
    return mixed(seed * 31 + value);
}

} // namespace

// The kind is checked first so that callers get a JSONDecodingError and not the
// std::bad_variant_access of std::get. The reference points into this value's own storage and is
// gone once another kind is assigned.
const std::string& JSONValue::asString() const {
    if (!isString()) {
        throwMismatch(Kind::string, kind());
    }
    return std::get<std::string>(storage_);
}

std::string& JSONValue::asString() {
    if (!isString()) {
        throwMismatch(Kind::string, kind());
    }
    return std::get<std::string>(storage_);
}

double JSONValue::asNumber() const {
    if (!isNumber()) {
        throwMismatch(Kind::number, kind());
    }
    return std::get<double>(storage_);
}

bool JSONValue::asBool() const {
    if (!isBool()) {
        throwMismatch(Kind::boolean, kind());
    }
    return std::get<bool>(storage_);
}

const JSONValue::Array& JSONValue::asArray() const {
    if (!isArray()) {
        throwMismatch(Kind::array, kind());
    }
    return std::get<Array>(storage_);
}

JSONValue::Array& JSONValue::asArray() {
    if (!isArray()) {
        throwMismatch(Kind::array, kind());
    }
    return std::get<Array>(storage_);
}

const JSONValue::Object& JSONValue::asObject() const {
    if (!isObject()) {
        throwMismatch(Kind::object, kind());
    }
    return std::get<Object>(storage_);
}

JSONValue::Object& JSONValue::asObject() {
    if (!isObject()) {
        throwMismatch(Kind::object, kind());
    }
    return std::get<Object>(storage_);
}

// For another kind get_if yields null, so a missing member and a value that is not an object look
// the same to the caller.
const JSONValue* JSONValue::find(std::string_view key) const {
    const Object* object = std::get_if<Object>(&storage_);
    return object != nullptr ? object->find(key) : nullptr;
}

JSONValue* JSONValue::find(std::string_view key) {
    Object* object = std::get_if<Object>(&storage_);
    return object != nullptr ? object->find(key) : nullptr;
}

// Goes through asObject, unlike find and erase: a null value is not turned into an object but
// throws typeMismatch.
void JSONValue::set(std::string key, JSONValue value) {
    asObject().set(std::move(key), std::move(value));
}

bool JSONValue::erase(std::string_view key) {
    Object* object = std::get_if<Object>(&storage_);
    return object != nullptr && object->erase(key);
}

std::size_t JSONValue::size() const {
    if (const Object* object = std::get_if<Object>(&storage_)) {
        return object->size();
    }
    if (const Array* array = std::get_if<Array>(&storage_)) {
        return array->size();
    }
    return 0;
}

std::string JSONValue::jsonText() const {
    // Any valid member order serves here; the canonical form is one.
    return canonicalText();
}

// Once the kinds match, the accessors below cannot throw. Strings match across spellings: U+00E9
// equals e followed by U+0301. Arrays need the same length and equal elements in the same order.
bool operator==(const JSONValue& a, const JSONValue& b) {
    if (a.kind() != b.kind()) {
        return false;
    }
    switch (a.kind()) {
    case JSONValue::Kind::string:
        return text::canonicallyEqual(a.asString(), b.asString());
    case JSONValue::Kind::number:
        return a.asNumber() == b.asNumber();
    case JSONValue::Kind::boolean:
        return a.asBool() == b.asBool();
    case JSONValue::Kind::null:
        return true;
    case JSONValue::Kind::array:
        return a.asArray() == b.asArray();
    case JSONValue::Kind::object:
        return a.asObject() == b.asObject();
    }
    return false;
}

std::size_t JSONValue::hash() const {
    // The added 1 keeps the first kind, string, away from 0, which mixed would leave at 0.
    std::size_t seed = mixed(static_cast<std::uint64_t>(kind()) + 1);
    switch (kind()) {
    case Kind::string:
        return combined(seed, text::canonicalHash(asString()));
    case Kind::number: {
        const double number = asNumber();
        // 0 and -0 are equal, so they must hash alike.
        return combined(seed, std::hash<double>{}(number == 0 ? 0.0 : number));
    }
    case Kind::boolean:
        return combined(seed, asBool() ? 1 : 0);
    case Kind::null:
        return seed;
    case Kind::array:
        // Chained because element order counts in equality; an empty array keeps the bare seed of
        // its kind.
        for (const JSONValue& element : asArray()) {
            seed = combined(seed, element.hash());
        }
        return seed;
    case Kind::object: {
        // Equal objects may hold canonically equivalent keys in different spellings
        // and so in different orders: the members are summed, not chained.
        std::size_t members = 0;
        for (const auto& [key, value] : asObject()) {
            // Multiplying only the value's hash keeps key and value from playing interchangeable
            // parts in the xor. The unsigned sum may wrap and still comes out the same in any
            // member order.
            members += mixed(text::canonicalHash(key) ^ (value.hash() * 0x9e3779b97f4a7c15ULL));
        }
        return combined(seed, members);
    }
    }
    return seed;
}

std::ostream& operator<<(std::ostream& out, const JSONValue& value) {
    return out << value.canonicalText();
}

} // namespace norvalle
