/*
 * Checks reading and writing of the whole synchronised state, above all that data this version
 * does not understand survives. A record that fits its type goes into a typed collection with its
 * extra members kept beside it, and one that does not fit is held as an opaque record under its
 * collection's name. Unknown collections are held the same way, and other top-level members are
 * kept as plain JSON. Writing puts all of these together again. Bad containers fail the read,
 * while records without usable stamps are dropped and reported.
 */
#include "core/records/GlobalState.hpp"

#include "core/base/Diagnostics.hpp"
#include "tests/support/DiagnosticLines.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace norvalle {
namespace {

// In the form this version writes, defaults included.
const char* const thingJSON = R"({"id":"t1","title":"Thing","category":"other",
    "startDate":"2025-01-01","state":"active",
    "rule":{"schedule":{"type":"once"},"mode":"task","typicalWaitDays":0}})";

// Everything a newer writer may have stored, beside what this version reads.
const std::string fixture = std::string(R"({
  "contacts": {
    "c1": {"value": {"id": "c1", "firstName": "Ann", "lastName": null, "pronouns": "she"},
           "updatedAt": "2025-01-01T00:00:00.000Z", "updatedBy": "mac-a", "origin": {"v": 2}},
    "c2": {"value": {"id": "c2", "firstName": "Bo", "notifyMode": "hourly"},
           "updatedAt": "2025-01-02T00:00:00.000Z", "updatedBy": "mac-b"}
  },
  "groups": {"g1": {"value": {"id": "g1", "sortOrder": 9007199254740993},
                    "updatedAt": "a", "updatedBy": "b"}},
  "groupMembers": null,
  "trackers": {
    "t1": {"value": )") + thingJSON +
                            R"(, "updatedAt": "a", "updatedBy": "b"},
    "t2": {"value": {"id": "t2"}, "updatedAt": "a", "updatedBy": "b"}
  },
  "occurrences": {"o1": {"value": {"trackerId": "t1", "occurrence": {"id": "o1", "bookedAtExit": false}},
                         "updatedAt": "a", "updatedBy": "b"}},
  "anchors": {"t1.birth": {"value": {"trackerId": "t1", "key": "birth", "date": "2020-02-29"},
                           "updatedAt": "a", "updatedBy": "b"}},
  "events": {},
  "settings": {"profile.country": {"value": "FR", "updatedAt": "a", "updatedBy": "b"}},
  "tombstones": {"contacts/c9": {"deletedAt": "a", "deletedBy": "b"},
                 "journals/x": {"deletedAt": "a", "deletedBy": "b"}},
  "journals": {"j1": {"value": "text", "updatedAt": "a", "updatedBy": "b"},
               "j2": {"value": {"deep": [1]}, "updatedAt": "a", "updatedBy": "b", "n": null}},
  "schemaHint": 3
})";

GlobalState readState(const std::string& text) {
    // The parsed tree is a temporary, so this takes the moving way of decoding. The fixture test
    // also decodes from a const tree to cover the copying way.
    return JSONValue::parse(text).decoded<GlobalState>();
}

std::string canonical(const std::string& text) {
    // Parsing and writing again removes differences in spacing and key order, so that texts can be
    // compared by content.
    return JSONValue::parse(text).canonicalText();
}

// Collects the diagnostic lines of one test.
TEST(GlobalStateTest, FixtureWritesBackToTheIdenticalCanonicalText) {
    GlobalState state = readState(fixture);
    std::string expected = canonical(fixture);
    // groupMembers null comes back as an empty collection; categories is always written.
    JSONValue expectedJSON = JSONValue::parse(expected);
    expectedJSON.set("groupMembers", JSONValue::object());
    expectedJSON.set("categories", JSONValue::object());
    EXPECT_EQ(JSONValue::encoding(state).canonicalText(), expectedJSON.canonicalText());

    // Contact c2 has the same collection and stamps as c1, but its notifyMode does not decode, so
    // it moves to the opaque records instead of being lost. Contact c1 stays typed, with its extra
    // members in unknown.
    EXPECT_EQ(state.contacts.size(), 1u);
    EXPECT_TRUE(state.contacts.at("c1").unknown.has_value());
    EXPECT_EQ(state.opaque.at("contacts").count("c2"), 1u);
    // Tracker t2 has an id and nothing else, too little for the typed form, and is kept opaque as
    // well.
    EXPECT_EQ(state.opaque.at("trackers").count("t2"), 1u);
    EXPECT_EQ(state.trackers.count("t1"), 1u);
    // One of these journals holds text and the other an object: opaque records accept either as
    // their value.
    EXPECT_EQ(state.opaque.at("journals").size(), 2u);
    EXPECT_EQ(state.otherMembers.at("schemaHint"), JSONValue(3));
    EXPECT_EQ(state.readerProfile().country, "FR");
    EXPECT_EQ(state.anchors.at("t1.birth").value.date, CalendarDate::fromComponents(2020, 2, 29));

    // Reading from a tree that stays (copying) and from one given up (moving) agree.
    const JSONValue kept = JSONValue::parse(fixture);
    EXPECT_EQ(kept.decoded<GlobalState>(), state);
    // Decoding from the const tree must leave it whole, down to the same canonical text.
    EXPECT_EQ(kept.canonicalText(), canonical(fixture));
}

TEST(GlobalStateTest, EmptyState) {
    GlobalState empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(JSONValue::encoding(empty).canonicalText(),
              R"({"anchors":{},"categories":{},"contacts":{},"events":{},"groupMembers":{},)"
              R"("groups":{},"occurrences":{},"settings":{},"tombstones":{},"trackers":{}})");
    EXPECT_TRUE(readState("{}").isEmpty());
    EXPECT_TRUE(readState(R"({"contacts":null,"tombstones":null})").isEmpty());

    // A deletion is information to pass on, so a state holding nothing but a tombstone is not
    // empty.
    GlobalState tombstoneOnly;
    tombstoneOnly.tombstones["trackers/t"] = Tombstone{"a", "b"};
    EXPECT_FALSE(tombstoneOnly.isEmpty());
    GlobalState opaqueOnly;
    opaqueOnly.opaque["x"]["1"] = OpaqueRecord{JSONValue::object(), "a", "b"};
    EXPECT_FALSE(opaqueOnly.isEmpty());
    EXPECT_NE(opaqueOnly, GlobalState{});
    // This leaves the name x in the map with no records under it, and such a leftover does not
    // count as content.
    opaqueOnly.opaque["x"].clear();
    EXPECT_TRUE(opaqueOnly.isEmpty());
}

TEST(GlobalStateTest, MalformedContainersFailTheWholeRead) {
    // A collection may be null but not an array or a string. A tombstone lacking deletedBy also
    // fails the whole read, unlike a record without stamps, which is dropped on its own.
    const char* failing[] = {
        R"([])",
        R"({"contacts":[]})",
        R"({"settings":"x"})",
        R"({"tombstones":{"trackers/t":{"deletedAt":"a"}}})",
        R"({"tombstones":{"trackers/t":5}})",
        R"({"tombstones":[]})",
    };
    for (const char* text : failing) {
        EXPECT_THROW(readState(text), JSONDecodingError) << text;
    }
}

TEST(GlobalStateTest, RecordsWithoutStringStampsAreDroppedAndReported) {
    // Created before the read, so that the lines reported during it are collected.
    DiagnosticLines diagnostics;
    GlobalState state = readState(R"({
        "trackers": {"t1": {"value": {"id": "t1"}, "updatedBy": "b"}},
        "contacts": {"c1": {"value": {"id": "c1", "firstName": "A"}, "updatedAt": "a",
                            "updatedBy": 7}},
        "future": {"f1": {"updatedAt": "a", "updatedBy": "b"}, "f2": {"value": 1}, "f3": 4}
    })");
    EXPECT_TRUE(state.trackers.empty());
    EXPECT_TRUE(state.contacts.empty());
    // Dropping the sole tracker must not leave an empty trackers entry among the opaque records.
    EXPECT_FALSE(state.opaque.contains("trackers"));
    // The survivor is f1: it has no value, but both of its stamps are strings, which is enough for
    // an opaque record.
    EXPECT_EQ(state.opaque.at("future").size(), 1u);
    // The order is part of the check: contacts precede trackers although the input has them the
    // other way round, and the unknown collection follows the known ones.
    EXPECT_EQ(diagnostics.lines,
              (std::vector<std::string>{
                  "GlobalState: dropped record contacts/c1: it lacks string updatedAt and "
                  "updatedBy stamps",
                  "GlobalState: dropped record trackers/t1: it lacks string updatedAt and "
                  "updatedBy stamps",
                  "GlobalState: dropped record future/f2: it lacks string updatedAt and "
                  "updatedBy stamps",
                  "GlobalState: dropped record future/f3: it lacks string updatedAt and "
                  "updatedBy stamps"}));
}

TEST(GlobalStateTest, TypedRecordReplacesAnOpaqueOneOfTheSameId) {
    // The empty value lacks an id, so g1 is read as an opaque record.
    GlobalState state =
        readState(R"({"groups":{"g1":{"value":{},"updatedAt":"a","updatedBy":"b"}}})");
    // Now g1 exists in both forms. Writing both would give one key two values, so the typed record
    // with stamp c must win.
    state.groups.emplace("g1", Stamped<ContactGroup>(ContactGroup{"g1", "G", 1}, "c", "d"));
    JSONValue written = JSONValue::encoding(state);
    EXPECT_EQ(written.find("groups")->find("g1")->find("updatedAt")->asString(), "c");
}

TEST(GlobalStateTest, LargeIntegersSurviveTheCanonicalRoundTrip) {
    // From 2^53 upwards a double no longer holds every integer, so these sizes show whether sort
    // orders stay integers on the way through text. The last value is the lowest a 64-bit integer
    // can have.
    const std::int64_t values[] = {std::int64_t{1} << 53, std::int64_t{1} << 62,
                                   -(std::int64_t{1} << 60),
                                   std::numeric_limits<std::int64_t>::min()};
    GlobalState state;
    for (std::int64_t value : values) {
        std::string id = std::to_string(value);
        state.groups.emplace(id, Stamped<ContactGroup>(ContactGroup{id, {}, value}, "a", "b"));
        state.categories.emplace(id, Stamped<Category>(Category{id, {}, "c", value}, "a", "b"));
    }
    std::string text = JSONValue::encoding(state).canonicalText();
    GlobalState back = readState(text);
    EXPECT_EQ(back, state);
    // No record may have slipped into the opaque form because its number was read back
    // differently.
    EXPECT_TRUE(back.opaque.empty());
    EXPECT_EQ(JSONValue::encoding(back).canonicalText(), text);
}

} // namespace
} // namespace norvalle
