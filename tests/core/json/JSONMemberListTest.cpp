/*
 * Checks that members a record does not understand are found, kept and written back. Each case
 * wraps a value in a stamped record, decodes it and looks at the remainder, which holds the
 * unknown members together with the objects around them. The result of jsonRemainder is compared
 * with subtractKeys over the full encoding, so both ways must agree. Gauge, a small type with its
 * own member list, tests how keys are matched.
 */
#include "core/json/JSONMemberList.hpp"

#include "core/calendar/TrackerJSON.hpp"
#include "core/records/Contact.hpp"
#include "core/records/OccurrenceRecord.hpp"
#include "core/records/Stamped.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

const char* const stamps = R"("updatedAt":"a","updatedBy":"b")";

// The extra members follow the stamps directly, so a text given here must begin with a comma.
std::string stamped(const std::string& value, const std::string& extra = "") {
    return "{" + std::string(stamps) + extra + R"(,"value":)" + value + "}";
}

// Unlike in stamped(), the extra members stand before the rule, so a text given here must end with
// a comma.
std::string tracker(const std::string& extra, const std::string& schedule = R"({"type":"once"})") {
    return R"({"category":"home","id":"t1",)" + extra + R"("rule":{"mode":"task","schedule":)" +
           schedule + R"(,"typicalWaitDays":0},"startDate":"2024-01-01","state":"active",)" +
           R"("title":"T"})";
}

struct RemainderCase {
    const char* name;
    std::string text;
    // The canonical text of the unknown members; empty when there are none.
    std::string unknown;
};

// The text needs a "value" member, since the result of find is dereferenced without a check. T
// needs a member list for jsonRemainder as well as a toJSON.
template <class T> void checkRemainder(const RemainderCase& c) {
    const JSONValue json = JSONValue::parse(c.text);
    Stamped<T> record = json.decoded<Stamped<T>>();
    EXPECT_EQ(record.unknown ? record.unknown->canonicalText() : "", c.unknown) << c.name;
    EXPECT_EQ(jsonRemainder(record.value, *json.find("value")),
              JSONValue::subtractKeys(toJSON(record.value), *json.find("value")))
        << c.name;
    // What was read and not understood is written back in place.
    EXPECT_EQ(JSONValue::encoding(record).canonicalText(), json.canonicalText()) << c.name;
}

TEST(JSONMemberListTest, UnknownMembersOfListedRecords) {
    // An optional member that is null counts as unknown: the encoding leaves absent optionals out,
    // so the null would be lost if it were not kept. Keys are judged within their own schedule
    // type, which is why "end" is unknown to an interval, and only the path down to the unknown
    // member is kept.
    const RemainderCase trackers[] = {
        {"every member known", stamped(tracker(R"("leadTimeDays":3,"note":"n",)")), ""},
        {"optional member that is null", stamped(tracker(R"("note":null,)")),
         R"({"value":{"note":null}})"},
        {"key differing from a known one by case", stamped(tracker(R"("Note":"x",)")),
         R"({"value":{"Note":"x"}})"},
        {"key of another schedule case",
         stamped(tracker("", R"({"end":"03-01","every":"P1Y","type":"interval"})")),
         R"({"value":{"rule":{"schedule":{"end":"03-01"}}}})"},
        {"members beside the value and inside nested objects",
         stamped(tracker("", R"({"type":"once","x":[1]})"), R"(,"z":{"q":1})"),
         R"({"value":{"rule":{"schedule":{"x":[1]}}},"z":{"q":1}})"},
    };
    for (const RemainderCase& c : trackers) {
        checkRemainder<Tracker>(c);
    }

    const RemainderCase others[] = {
        {"occurrence member that is null",
         stamped(R"({"occurrence":{"bookedAtExit":false,"id":"o1","outcome":null},)"
                 R"("trackerId":"t1"})"),
         R"({"value":{"occurrence":{"outcome":null}}})"},
        {"occurrence record member that is not an object",
         stamped(R"({"occurrence":{"bookedAtExit":false,"id":"o1"},"trackerId":"t1","x":{}})"),
         R"({"value":{"x":{}}})"},
    };
    for (const RemainderCase& c : others) {
        checkRemainder<OccurrenceRecord>(c);
    }
    checkRemainder<Contact>({"contact with a null optional and a differently cased key",
                             stamped(R"({"FirstName":"B","firstName":"A","id":"c1",)"
                                     R"("lastName":null})"),
                             R"({"value":{"FirstName":"B","lastName":null}})"});
}

// A listed key with a letter that has a canonically equivalent non-ASCII spelling:
// the Kelvin sign (U+212A) is canonically the letter K.
struct Gauge {
    std::string kind;
    std::optional<std::string> label;
};

// Gauge's keys are named only here, so a member missing from this list would be left out of the
// encoding and show up as unknown when read.
template <class Visit> void forEachJSONMember(const Gauge& gauge, Visit&& visit) {
    visit("Kind", gauge.kind);
    visit("label", gauge.label);
}

JSONValue toJSON(const Gauge& gauge) {
    return jsonObjectOf(gauge);
}

TEST(JSONMemberListTest, KeysMatchUnderCanonicalEquivalenceAsInObjects) {
    // The escaped key is equivalent to the listed "Kind" and counts as known. "kind" and "Label"
    // differ from the listed keys by case, which is no equivalence, so both remain.
    const JSONValue json = JSONValue::parse(R"({"\u212Aind":"k","kind":"x","Label":"l"})");
    const Gauge gauge{"k", std::nullopt};
    const std::optional<JSONValue> remainder = jsonRemainder(gauge, json);
    ASSERT_TRUE(remainder.has_value());
    EXPECT_EQ(remainder->canonicalText(), R"({"Label":"l","kind":"x"})");
    EXPECT_EQ(remainder, JSONValue::subtractKeys(toJSON(gauge), json));

    EXPECT_EQ(toJSON(gauge).canonicalText(), R"({"Kind":"k"})");
    EXPECT_EQ(toJSON(Gauge{"k", "l"}).canonicalText(), R"({"Kind":"k","label":"l"})");
    // A value that is not an object has no members to leave over, so there is no remainder.
    EXPECT_FALSE(jsonRemainder(gauge, JSONValue("not an object")).has_value());
}

} // namespace
} // namespace norvalle
