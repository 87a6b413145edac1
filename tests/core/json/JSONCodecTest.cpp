/*
 * Checks the path between C++ values and JSONValue in both directions, and the kind of error
 * raised when a value does not fit. Sample stands for a record: its toJSON and fromJSON are built
 * from the member helpers, and encoding and decoded reach them from outside. The remaining tests
 * go through missing and null members, wrong types and the edges of the integer ranges.
 */
#include "core/json/JSONCodec.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace norvalle {
namespace {

using Kind = JSONDecodingError::Kind;

// Runs the call and returns the kind of the decoding error it throws. If nothing is thrown, the
// test is marked as failed and the returned kind only fills the place; exceptions of another type
// pass through.
template <class F> Kind decodingErrorKind(F&& f) {
    try {
        f();
    } catch (const JSONDecodingError& error) {
        return error.kind;
    }
    ADD_FAILURE() << "no JSONDecodingError";
    return Kind::syntax;
}

// A record written the way the core's records are: declaration order, an absent
// optional left out, std containers through the shared codecs.
struct Sample {
    std::string id;
    std::int64_t count = 0;
    std::optional<std::string> note;
    std::vector<std::optional<double>> levels;
    bool operator==(const Sample&) const = default;
};

JSONValue toJSON(const Sample& sample) {
    JSONValue json = JSONValue::object();
    setMember(json, "id", sample.id);
    setMember(json, "count", sample.count);
    setOptionalMember(json, "note", sample.note);
    setMember(json, "levels", sample.levels);
    return json;
}

// The second parameter carries no data. It names the type to read, since functions cannot be
// overloaded by their return type alone. Only id is required here; the other members have a
// fallback.
Sample fromJSON(const JSONValue& json, std::type_identity<Sample>) {
    return Sample{requiredMember<std::string>(json, "id"), memberOr<std::int64_t>(json, "count", 0),
                  optionalMember<std::string>(json, "note"),
                  memberOr<std::vector<std::optional<double>>>(json, "levels", {})};
}

TEST(JSONCodec, RecordRoundTripLeavesOutAbsentOptionals) {
    // An absent optional is left out as a member but written as null inside a list, where leaving
    // it out would shift the elements after it. The text shows count before id because canonical
    // text sorts the keys.
    const Sample sample{"x", 3, std::nullopt, {1.5, std::nullopt}};
    const JSONValue json = JSONValue::encoding(sample);
    EXPECT_EQ(json.canonicalText(), R"({"count":3,"id":"x","levels":[1.5,null]})");
    EXPECT_EQ(json.decoded<Sample>(), sample);
    EXPECT_EQ(JSONValue::encoding(std::vector<Sample>{sample}).decoded<std::vector<Sample>>(),
              std::vector<Sample>{sample});
}

TEST(JSONCodec, MissingAndNullMembersReadAlike) {
    const JSONValue withNull = JSONValue::parse(R"({"id":"x","count":null,"note":null})");
    const JSONValue without = JSONValue::parse(R"({"id":"x"})");
    for (const JSONValue& json : {withNull, without}) {
        EXPECT_EQ(json.decoded<Sample>(), (Sample{"x", 0, std::nullopt, {}})) << json;
        EXPECT_EQ(memberOr<std::string>(json, "note", "fallback"), "fallback");
    }
    // Where a member is required, the two cases part: a missing key is keyNotFound, a null value
    // is valueNotFound.
    EXPECT_EQ(decodingErrorKind([&] { requiredMember<std::string>(without, "note"); }),
              Kind::keyNotFound);
    EXPECT_EQ(decodingErrorKind([&] { requiredMember<std::string>(withNull, "note"); }),
              Kind::valueNotFound);
}

TEST(JSONCodec, ErrorsNameTheMemberAndKeepTheirKind) {
    const JSONValue json = JSONValue::parse(R"({"id":5})");
    try {
        requiredMember<std::string>(json, "id");
        FAIL() << "no error";
    } catch (const JSONDecodingError& error) {
        // The wrong type is found while reading the string, so naming the member in the message
        // must not change the kind of the error.
        EXPECT_EQ(error.kind, Kind::typeMismatch);
        EXPECT_NE(std::string(error.what()).find("\"id\""), std::string::npos) << error.what();
    }
    try {
        requiredMember<std::string>(JSONValue::object(), "id");
        FAIL() << "no error";
    } catch (const JSONDecodingError& error) {
        EXPECT_NE(std::string(error.what()).find("\"id\""), std::string::npos) << error.what();
    }
    // A number has no members at all, so asking it for one is a wrong type and not a missing key.
    EXPECT_EQ(decodingErrorKind([] { requiredMember<std::string>(JSONValue(1), "id"); }),
              Kind::typeMismatch);
}

TEST(JSONCodec, WrongKindsAreTypeMismatches) {
    // Nothing is converted on the way: a number is no bool, a bool no integer, and the text "1" no
    // number. A null read directly is a typeMismatch too, unlike a null member that is required.
    EXPECT_EQ(decodingErrorKind([] { JSONValue(1).decoded<bool>(); }), Kind::typeMismatch);
    EXPECT_EQ(decodingErrorKind([] { JSONValue(true).decoded<std::int64_t>(); }),
              Kind::typeMismatch);
    EXPECT_EQ(decodingErrorKind([] { JSONValue("1").decoded<double>(); }), Kind::typeMismatch);
    EXPECT_EQ(decodingErrorKind([] { JSONValue(nullptr).decoded<std::string>(); }),
              Kind::typeMismatch);
    EXPECT_EQ(decodingErrorKind([] { JSONValue::object().decoded<std::vector<int>>(); }),
              Kind::typeMismatch);
}

TEST(JSONCodec, IntegersAreIntegralNumbersInRange) {
    // Numbers are held as doubles, and 2^63 is the first one too large for the type. The largest
    // int64, 2^63 - 1, has no double of its own: its digits round up to 2^63 and are refused,
    // while -2^63 is exact and accepted.
    const double twoTo63 = std::ldexp(1.0, 63);
    struct Case {
        std::string text;
        std::optional<std::int64_t> value; // nullopt: dataCorrupted
    } cases[] = {
        {"0", 0},
        {"-0", 0},
        {"42", 42},
        {"2.0", 2},
        {"-9007199254740991", -9007199254740991},
        {"1152921504606847000", std::int64_t{1} << 60}, // 2^60 as the canonical text writes it
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775807", std::nullopt}, // rounds to 2^63
        {JSONValue(twoTo63).canonicalText(), std::nullopt},
        {"-9.3e18", std::nullopt},
        {"0.5", std::nullopt},
        {"1e300", std::nullopt},
    };
    for (const Case& c : cases) {
        const JSONValue json = JSONValue::parse(c.text);
        if (c.value) {
            EXPECT_EQ(json.decoded<std::int64_t>(), *c.value) << c.text;
        } else {
            EXPECT_EQ(decodingErrorKind([&] { json.decoded<std::int64_t>(); }), Kind::dataCorrupted)
                << c.text;
        }
    }
    // The range is that of the type asked for: 2147483647 fits an int, and one more is
    // dataCorrupted although it is integral.
    EXPECT_EQ(JSONValue(2147483647).decoded<int>(), 2147483647);
    EXPECT_EQ(decodingErrorKind([] { JSONValue(2147483648.0).decoded<int>(); }),
              Kind::dataCorrupted);
}

TEST(JSONCodec, JSONValueIsItsOwnForm) {
    const JSONValue json = JSONValue::parse(R"({"a":[1,"x"]})");
    // A JSONValue passes through encoding and decoding unchanged, so a member can be taken out
    // undecoded.
    EXPECT_EQ(JSONValue::encoding(json), json);
    EXPECT_EQ(json.decoded<JSONValue>(), json);
    EXPECT_EQ(optionalMember<JSONValue>(json, "a"), JSONValue::parse(R"([1,"x"])"));
}

} // namespace
} // namespace norvalle
