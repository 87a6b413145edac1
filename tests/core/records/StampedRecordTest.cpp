/*
 * Checks the envelopes around stored records: Stamped, which pairs a decoded value with its two
 * stamps, OpaqueRecord, which keeps an object whole, and Tombstone, which marks a deletion.
 * Stamped sets aside the members its type doesn't know and merges them back on writing, so reading
 * and rewriting a record doesn't lose them. Sample supplies the toJSON and fromJSON that the
 * generic code calls, and its nested contact and list of contacts show how deep this goes.
 */
#include "core/records/Contact.hpp"
#include "core/records/OpaqueRecord.hpp"
#include "core/records/Stamped.hpp"
#include "core/records/Tombstone.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// A record with a nested object and an array of objects.
struct Sample {
    std::string title;
    std::optional<std::string> note;
    // A nested object: unknown members inside it are kept.
    std::optional<Contact> owner;
    // An array of objects: unknown members inside its elements are not kept, as the "lost" member
    // below shows.
    std::vector<Contact> people;
    bool operator==(const Sample&) const = default;
};

// An empty note or owner is left out, but people is written even when empty. What this function
// writes decides which members of the text count as known.
JSONValue toJSON(const Sample& sample) {
    JSONValue object = JSONValue::object();
    setMember(object, "title", sample.title);
    setOptionalMember(object, "note", sample.note);
    setOptionalMember(object, "owner", sample.owner);
    setMember(object, "people", sample.people);
    return object;
}

// The unused std::type_identity parameter selects the overload by result type, which C++ can't do
// from the return type. The title is required, note and owner may be missing, and missing people
// read as an empty list.
Sample fromJSON(const JSONValue& json, std::type_identity<Sample>) {
    return Sample{requiredMember<std::string>(json, "title"),
                  optionalMember<std::string>(json, "note"), optionalMember<Contact>(json, "owner"),
                  memberOr<std::vector<Contact>>(json, "people", {})};
}

// Reads the record both from a parsed tree that stays and from one given up, and
// checks the two readings agree.
Stamped<Sample> readSample(const char* text) {
    const JSONValue kept = JSONValue::parse(text);
    Stamped<Sample> copied = kept.decoded<Stamped<Sample>>();
    Stamped<Sample> moved = JSONValue::parse(text).decoded<Stamped<Sample>>();
    EXPECT_EQ(copied, moved) << text;
    return moved;
}

std::string written(const Stamped<Sample>& record) {
    return JSONValue::encoding(record).canonicalText();
}

TEST(StampedTest, PlainRecordReadsWithoutUnknownAndWritesTheSameMembers) {
    // The members are already in canonical order and the empty people list is spelled out, so the
    // written text can be compared with the input character by character.
    const char* text = R"({"updatedAt":"2025-01-01T00:00:00.000Z","updatedBy":"mac-a",)"
                       R"("value":{"people":[],"title":"T"}})";
    Stamped<Sample> record = readSample(text);
    EXPECT_FALSE(record.unknown.has_value());
    EXPECT_EQ(record.value.title, "T");
    EXPECT_EQ(written(record), text);
}

TEST(StampedTest, UnknownMembersSurviveAtEveryDepthAndAfterPut) {
    Stamped<Sample> record = readSample(R"({"value":{"title":"T","future":1,"note":null,
        "owner":{"id":"c1","firstName":"Ann","age":3},
        "people":[{"id":"c2","firstName":"Bo","lost":true}]},
        "updatedAt":"a","updatedBy":"b","extra":{"x":[1,2]}})");
    ASSERT_TRUE(record.unknown.has_value());
    // The null note is kept as unknown because an empty optional isn't written; otherwise the
    // member would vanish on rewriting. "age" is kept under its owner, whereas "lost" inside the
    // array is not.
    EXPECT_EQ(record.unknown->canonicalText(),
              R"({"extra":{"x":[1,2]},"value":{"future":1,"note":null,"owner":{"age":3}}})");

    StampedMap<Sample> map{{"k", record}};
    Sample changed = record.value;
    changed.title = "New";
    changed.owner->firstName = "Anne";
    // The value and both stamps are replaced, but the unknown members of the stored entry stay.
    // They are merged by path, so "age" ends up beside the new firstName.
    Stamped<Sample>::put(map, "k", changed, "c", "d");
    EXPECT_EQ(written(map.at("k")),
              R"({"extra":{"x":[1,2]},"updatedAt":"c","updatedBy":"d","value":{"future":1,)"
              R"("note":null,"owner":{"age":3,"firstName":"Anne","id":"c1"},)"
              R"("people":[{"firstName":"Bo","id":"c2"}],"title":"New"}})");
}

TEST(StampedTest, PutOfANewIdStoresARecordWithoutUnknownMembers) {
    StampedMap<Sample> map;
    Stamped<Sample>::put(map, "k", Sample{"T", {}, {}, {}}, "a", "b");
    // With no earlier entry there is nothing to carry over, so the result equals a record built
    // directly.
    EXPECT_EQ(map.at("k"), Stamped<Sample>(Sample{"T", {}, {}, {}}, "a", "b"));
}

TEST(StampedTest, ReadFailures) {
    // In turn: a stamp that is a number, a missing stamp, a value without its required title, no
    // value at all, and an array in place of the object.
    const char* failing[] = {
        R"({"value":{"title":"T"},"updatedAt":"a","updatedBy":7})",
        R"({"value":{"title":"T"},"updatedAt":"a"})",
        R"({"value":{},"updatedAt":"a","updatedBy":"b"})",
        R"({"updatedAt":"a","updatedBy":"b"})",
        R"([])",
    };
    for (const char* text : failing) {
        // Decoding from a value that stays and from a temporary are both tried, since each has to
        // refuse the same texts.
        const JSONValue kept = JSONValue::parse(text);
        EXPECT_THROW(kept.decoded<Stamped<Sample>>(), JSONDecodingError) << text;
        EXPECT_THROW(JSONValue::parse(text).decoded<Stamped<Sample>>(), JSONDecodingError) << text;
    }
}

TEST(StampedTest, EqualityCountsUnknownMembers) {
    Stamped<Sample> plain =
        readSample(R"({"value":{"title":"T"},"updatedAt":"a","updatedBy":"b"})");
    Stamped<Sample> extended =
        readSample(R"({"value":{"title":"T"},"updatedAt":"a","updatedBy":"b","z":0})");
    // Value and stamps are the same; the extra "z" alone makes the records differ, so a change in
    // unknown members is not mistaken for no change.
    EXPECT_NE(plain, extended);
    EXPECT_EQ(plain, Stamped<Sample>(Sample{"T", {}, {}, {}}, "a", "b"));
    EXPECT_NE(plain, Stamped<Sample>(Sample{"T", {}, {}, {}}, "a", "c"));
}

TEST(OpaqueRecordTest, KeepsTheWholeObjectAndNeedsStringStamps) {
    // The value is an array and "q" is null, neither of which matters here: the object is kept as
    // it came, and the two stamps are the members that must be texts.
    JSONValue json = JSONValue::parse(R"({"value":[1],"updatedAt":"a","updatedBy":"b","q":null})");
    auto record = json.decoded<OpaqueRecord>();
    EXPECT_EQ(record.updatedAt, "a");
    EXPECT_EQ(record.updatedBy, "b");
    EXPECT_EQ(JSONValue::encoding(record), json);
    EXPECT_THROW(JSONValue::parse(R"({"updatedAt":"a","updatedBy":1})").decoded<OpaqueRecord>(),
                 JSONDecodingError);
}

TEST(TombstoneTest, ReadsWritesAndKeys) {
    auto tombstone = JSONValue::parse(R"({"deletedBy":"d","deletedAt":"t"})").decoded<Tombstone>();
    EXPECT_EQ(tombstone, (Tombstone{"t", "d"}));
    EXPECT_EQ(JSONValue::encoding(tombstone).canonicalText(),
              R"({"deletedAt":"t","deletedBy":"d"})");
    EXPECT_THROW(JSONValue::parse(R"({"deletedAt":"t"})").decoded<Tombstone>(), JSONDecodingError);
    EXPECT_EQ(Tombstone::key("trackers", "t1"), "trackers/t1");
    // The id is appended without escaping, so it may contain a slash itself; the collection ends
    // at the first one.
    EXPECT_EQ(Tombstone::key("anchors", "t1.a/b"), "anchors/t1.a/b");
}

} // namespace
} // namespace norvalle
