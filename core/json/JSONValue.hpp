#pragma once

#include "core/json/JSONObject.hpp"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace norvalle {

// Malformed JSON text as well as JSON of the wrong shape for the type being read.
struct JSONDecodingError : std::runtime_error {
    enum class Kind { syntax, typeMismatch, keyNotFound, valueNotFound, dataCorrupted, tooDeep };

    JSONDecodingError(Kind kind, std::string message)
        : std::runtime_error(std::move(message)), kind(kind) {}

    Kind kind;
};

// Any JSON value. Every number is a double. Object keys are unique under canonical
// Unicode equivalence (see JSONObject).
class JSONValue {
public:
    enum class Kind { string, number, boolean, null, array, object };
    using Array = std::vector<JSONValue>;
    using Object = JSONObject;

    // Containers nested deeper than this are refused by parse.
    static constexpr int maximumDepth = 512;

    JSONValue() = default;
    JSONValue(std::nullptr_t) {}
    JSONValue(bool value) : storage_(value) {}
    JSONValue(double value) : storage_(value) {}
    JSONValue(std::int64_t value) : storage_(static_cast<double>(value)) {}
    JSONValue(int value) : storage_(static_cast<double>(value)) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, int> && !std::same_as<T, std::int64_t>)
        JSONValue(T value)
        : storage_(static_cast<double>(value)) {}
    JSONValue(std::string value) : storage_(std::move(value)) {}
    JSONValue(std::string_view value) : storage_(std::string(value)) {}
    JSONValue(const char* value) : storage_(std::string(value)) {}
    JSONValue(Array value) : storage_(std::move(value)) {}
    JSONValue(Object value) : storage_(std::move(value)) {}

    static JSONValue object() { return JSONValue(Object()); }
    static JSONValue array() { return JSONValue(Array()); }

    Kind kind() const { return static_cast<Kind>(storage_.index()); }
    bool isString() const { return kind() == Kind::string; }
    bool isNumber() const { return kind() == Kind::number; }
    bool isBool() const { return kind() == Kind::boolean; }
    bool isNull() const { return kind() == Kind::null; }
    bool isArray() const { return kind() == Kind::array; }
    bool isObject() const { return kind() == Kind::object; }

    // These throw JSONDecodingError(typeMismatch) when the value is of another kind.
    const std::string& asString() const;
    std::string& asString();
    double asNumber() const;
    bool asBool() const;
    const Array& asArray() const;
    Array& asArray();
    const Object& asObject() const;
    Object& asObject();

    // The member under key (canonical equivalence); nullptr when absent or when this
    // is not an object.
    const JSONValue* find(std::string_view key) const;
    JSONValue* find(std::string_view key);
    // Object only (JSONDecodingError(typeMismatch) otherwise); replaces an existing member.
    void set(std::string key, JSONValue value);
    // Removes the member under key; false when there is none or this is not an object.
    bool erase(std::string_view key);
    // Members of an object or elements of an array; 0 for every other kind.
    std::size_t size() const;

    // Reads one JSON text (RFC 8259) with nothing but white space around it.
    // Throws JSONDecodingError(syntax) or JSONDecodingError(tooDeep).
    static JSONValue parse(std::string_view text);
    // The kind of the value parse would return, after the same checks (and the same
    // errors), without building the value.
    static Kind parsedKind(std::string_view text);

    // A JSON text of the value; any member order is allowed.
    std::string jsonText() const;
    // The canonical text: the fixed form that merge comparisons and stored record
    // lines rely on, byte for byte.
    std::string canonicalText() const;
    void appendCanonicalText(std::string& out) const;
    // What logging prints: the canonical text.
    std::string description() const { return canonicalText(); }

    // The JSON form of any type with a toJSON overload, and back (defined in
    // JSONCodec.hpp, which this header includes).
    template <class T> static JSONValue encoding(const T& value);
    template <class T> T decoded() const&;
    // Decodes from a value about to be dropped: types with a fromJSON overload taking
    // JSONValue&& move their parts out instead of copying them.
    template <class T> T decoded() &&;

    // What full holds beyond known: the members of full that known lacks, and for
    // members that are objects on both sides, their remainder. Absent when either is
    // not an object or nothing remains.
    static std::optional<JSONValue> subtractKeys(const JSONValue& known, const JSONValue& full);
    // base with the members of extra added; where both hold a member, base's value
    // wins unless both values are objects, which are merged by the same rule.
    static JSONValue addKeys(const JSONValue& extra, const JSONValue& base);

    // Numbers compare numerically (0 equals -0), strings and keys under canonical
    // equivalence, objects as key sets; different kinds are never equal.
    friend bool operator==(const JSONValue& a, const JSONValue& b);

    std::size_t hash() const;

private:
    // The alternatives follow the order of Kind.
    std::variant<std::string, double, bool, std::nullptr_t, Array, Object> storage_{nullptr};
};

std::ostream& operator<<(std::ostream& out, const JSONValue& value);

} // namespace norvalle

template <> struct std::hash<norvalle::JSONValue> {
    std::size_t operator()(const norvalle::JSONValue& value) const { return value.hash(); }
};

// The codecs of the std types and the bodies of encoding and decoded.
#include "core/json/JSONCodec.hpp"
