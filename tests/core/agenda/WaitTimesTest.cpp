/*
 * Follows a typed postal code to a number of waiting days: the code is trimmed, reduced to a
 * matching key, compared with the zones' prefixes, and the ranked zones are asked for the kind
 * before the country default and the caller's fallback. The constant `france` serves both the
 * lookup test and the JSON test, so a change to its zones must be repeated in the JSON text and in
 * the expected days. The last test pins the error kind and the message for malformed resources.
 */
#include "core/agenda/WaitTimes.hpp"

#include "tests/core/calendar/JSONExpectations.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Zone = WaitTimes::Zone;

// The name is built from the id, so JSON text meant to equal such a zone must spell the name as
// "Zone " plus the id.
Zone zoneOf(std::string id, std::vector<std::string> prefixes,
            std::map<std::string, WaitTimes::Wait> waits = {}) {
    return {id, "Zone " + id, std::move(prefixes), std::move(waits)};
}

std::vector<std::string> idsOf(const std::vector<Zone>& zones) {
    std::vector<std::string> ids;
    for (const Zone& zone : zones) {
        ids.push_back(zone.id);
    }
    return ids;
}

TEST(WaitTimes, TypedCodesAndTheirMatchingForm) {
    EXPECT_EQ(WaitTimes::normalizePostalCode("  75011\n"), "75011");
    // Blank and empty input both become nullopt, so later steps know a single form of "no code
    // given".
    EXPECT_EQ(WaitTimes::normalizePostalCode(" \t\n "), std::nullopt);
    EXPECT_EQ(WaitTimes::normalizePostalCode(""), std::nullopt);
    // The key drops spaces and punctuation and raises letters to upper case. Unlike the trimmed
    // code it may come out empty, as "-- ." shows.
    const std::pair<const char*, const char*> keys[] = {
        {"sw1a 1aa", "SW1A1AA"},
        {"1234-567", "1234567"},
        {"-- .", ""},
        {"é75 0\u00a0١", "É750١"}, // letters and numbers of any script; no-break space dropped
    };
    for (const auto& [code, key] : keys) {
        EXPECT_EQ(WaitTimes::matchKey(code), key) << code;
    }
}

TEST(WaitTimes, ZonesRankByLongestPrefixThenListOrder) {
    // Prefixes are compared as written with the cleaned key. "75 0" and "sw1" therefore match
    // nothing, since a key holds neither spaces nor these lower-case letters, and "750111" is
    // longer than the key 75011. A zone counts with its longest matching prefix: "also-75" ranks
    // by "75", not "7", and so ties with "seventy-five", which is listed earlier.
    const std::vector<Zone> zones = {
        zoneOf("any", {""}),      zoneOf("seventy-five", {"75"}), zoneOf("blank", {"75 0"}),
        zoneOf("lower", {"sw1"}), zoneOf("750", {"92", "750"}),   zoneOf("also-75", {"75", "7"}),
        zoneOf("upper", {"SW1"}), zoneOf("longer", {"750111"}),
    };
    // The code "!!" has an empty key, which only the empty prefix of "any" can match. That same
    // prefix matches every other code too, but always ranks last.
    struct Case {
        const char* code;
        std::vector<std::string> ids;
    } cases[] = {
        {"750", {"750", "seventy-five", "also-75", "any"}},
        {"75 011", {"750", "seventy-five", "also-75", "any"}},
        {"sw1a 1aa", {"upper", "any"}},
        {"!!", {"any"}},
        {"13001", {"any"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(idsOf(WaitTimes::matchingZones(c.code, zones)), c.ids) << c.code;
    }
    // A zone without prefixes matches no code, whereas one holding an empty prefix matches all of
    // them.
    EXPECT_TRUE(WaitTimes::matchingZones("75", {zoneOf("none", {})}).empty());
}

// The prefixes overlap on purpose: 75011 matches "750" and "75", while 75110 matches "7511" and
// "75". Each zone lists a single kind, so a lookup often has to move on to a wider zone.
const WaitTimes france{
    "fr",
    {{"dentist", {20}}, {"eye-exam", {60}}},
    {zoneOf("paris", {"75"}, {{"eye-exam", {45}}}), zoneOf("paris-11", {"7511"}, {{"gp", {3}}}),
     zoneOf("paris-center", {"750"}, {{"dentist", {40}}})},
};

TEST(WaitTimes, BestZoneListingTheKindThenTheDefault) {
    EXPECT_EQ(france.zone(std::string("75011"))->id, "paris-center");
    EXPECT_EQ(france.zone(std::string("13001")), std::nullopt);
    EXPECT_EQ(france.zone(std::nullopt), std::nullopt);
    // For 75110 the order is paris-11, then paris. A dentist is in neither, so the default 20
    // answers; an eye exam is missing from paris-11 but paris gives 45, which wins over the
    // default 60.
    struct Case {
        const char* kind;
        std::optional<std::string> code;
        std::optional<std::int64_t> days;
    } cases[] = {
        // The best zone lacks the kind: the next that lists it answers.
        {"dentist", "75110", 20},           {"dentist", "75011", 40},
        {"eye-exam", "75110", 45},          {"gp", "75 110", 3},
        {"eye-exam", "13001", 60},          {"eye-exam", std::nullopt, 60},
        {"gp", std::nullopt, std::nullopt}, {"boiler", "75011", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(france.waitDays(c.kind, c.code), c.days) << c.kind << " " << c.code.value_or("-");
    }
    // The third argument is the last resort, used when the kind is absent or listed nowhere. It
    // doesn't override a listed value: the dentist still gives 40.
    EXPECT_EQ(france.waitDays(std::nullopt, std::string("75011"), 14), 14);
    EXPECT_EQ(france.waitDays(std::string("boiler"), std::string("75011"), 14), 14);
    EXPECT_EQ(france.waitDays(std::string("dentist"), std::string("75011"), 14), 40);
}

TEST(WaitTimes, ReadsTheResourceShape) {
    const std::string text = R"({"country":"fr","about":"notes are ignored",
        "default":{"dentist":{"days":20},"eye-exam":{"days":60}},
        "zones":[{"id":"paris","name":"Zone paris","postalCodes":["75"],
                  "waitDays":{"eye-exam":{"days":45}}},
                 {"id":"paris-11","name":"Zone paris-11","postalCodes":["7511"],
                  "waitDays":{"gp":{"days":3}}},
                 {"id":"paris-center","name":"Zone paris-center","postalCodes":["750"],
                  "waitDays":{"dentist":{"days":40}}}]})";
    EXPECT_EQ(WaitTimes::read(text), france);
    // Having no text at all is not an error; it reads as having no waiting times.
    EXPECT_EQ(WaitTimes::read(std::nullopt), std::nullopt);
    EXPECT_EQ(JSONValue::encoding(france).decoded<WaitTimes>(), france);
    // A round trip would also succeed under a misspelt key shared by both directions, so the
    // written name is looked up by itself.
    EXPECT_NE(JSONValue::encoding(france).find("default"), nullptr);
}

TEST(WaitTimes, MalformedResourcesAreClearErrors) {
    struct Case {
        const char* text;
        JSONDecodingError::Kind kind;
        // Text the message must contain. The empty string is found in any message, so the syntax
        // case checks just the kind and the opening words.
        const char* key;
    } cases[] = {
        {R"({"country":"fr","default":{},"zones":[)", JSONDecodingError::Kind::syntax, ""},
        {R"({"country":"fr","zones":[]})", JSONDecodingError::Kind::keyNotFound, "default"},
        {R"({"country":"fr","defaultWaits":{},"zones":[]})", JSONDecodingError::Kind::keyNotFound,
         "default"},
        {R"({"country":"fr","default":{"gp":{"days":"six"}},"zones":[]})",
         JSONDecodingError::Kind::typeMismatch, "gp"},
        {R"({"country":"fr","default":{"gp":{"days":6.5}},"zones":[]})",
         JSONDecodingError::Kind::dataCorrupted, "days"},
        {R"({"country":"fr","default":{},"zones":[{"id":"a","name":"A","postalCodes":["75"]}]})",
         JSONDecodingError::Kind::keyNotFound, "waitDays"},
        {R"({"country":"fr","default":[],"zones":[]})", JSONDecodingError::Kind::typeMismatch,
         "default"},
    };
    for (const Case& c : cases) {
        try {
            WaitTimes::read(std::string_view(c.text));
            // Without this, a text that reads successfully would pass unnoticed. It records the
            // failure and lets the remaining cases run.
            ADD_FAILURE() << "read " << c.text;
        } catch (const JSONDecodingError& error) {
            const std::string message = error.what();
            EXPECT_EQ(error.kind, c.kind) << message;
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a "starts with" check.
            EXPECT_EQ(message.rfind("Cannot read the waiting times: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.key), std::string::npos) << message;
        }
    }
}

} // namespace
} // namespace norvalle
