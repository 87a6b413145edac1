/*
 * Reads the same record lines in two ways and requires the same outcome: addRecordText takes the
 * raw text, addRecord a JSONValue parsed beforehand. Each way fills its own StateBuilder, and the
 * finished states are compared as canonical text, a failed read counting as an outcome too.
 * Separately, stampedFromText shows whether a line can be decoded directly from its text. An empty
 * result there is not an error in itself: such a line may still give a record, an opaque record or
 * nothing, as long as both ways agree.
 */
#include "core/calendar/TrackerJSON.hpp"
#include "core/records/AnchorRecord.hpp"
#include "core/records/OccurrenceRecord.hpp"
#include "core/records/StampedText.hpp"
#include "core/records/StateBuilder.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {
namespace {

// One stored line: the collection selects the record type, the id is the key it is stored under,
// and the text is the unparsed JSON.
struct Line {
    std::string collection;
    std::string id;
    std::string text;
};

// Wraps a value in fixed stamps. Whatever is passed as beside lands directly before "value", so it
// must end with its own comma.
std::string stamped(const std::string& value, const std::string& beside = "") {
    return R"({"updatedAt":"2026-03-01T10:00:00.000Z","updatedBy":"mac-0a1b",)" + beside +
           R"("value":)" + value + "}";
}

// Here beside goes inside the value, between the occurrence and trackerId, and again needs a
// trailing comma. To place a member next to the stamps, a case inserts it at index 1 of the
// finished text, just after the opening brace.
std::string occurrenceText(const std::string& members, const std::string& beside = "") {
    return stamped(R"({"occurrence":{)" + members + R"(},)" + beside + R"("trackerId":"t1"})");
}

// Bare members without braces or an outer comma, so that cases can add to either end: a
// continuation starts with a comma, a prefix ends with one.
const std::string closed = R"("completedOn":"2026-02-03","dueDate":"2026-02-01","id":"t1-0",)"
                           R"("outcome":"done")";
const std::string rule =
    R"({"mode":"task","schedule":{"every":"P1M","type":"interval"},"typicalWaitDays":3})";
// A line that decodes directly. Cases build on it by cutting: without its last character it is
// open for more members, and without its first it can follow another "updatedAt", which makes that
// stamp a repeated one.
const std::string anchor = stamped(R"({"date":"2020-02-29","key":"birth","trackerId":"t1"})");

std::string tracker(const std::string& members) {
    return stamped(R"({"category":"home","id":"t1","rule":)" + rule +
                   R"(,"startDate":"2018-01-01","title":"Contr\u00f4le",)" + members +
                   R"("state":"active"})");
}

// The state of the lines read the way every line was read before: parsed whole, then
// decoded; "(fails)" when the read throws.
template <class Add> std::string stateOf(const std::vector<Line>& lines, Add add) {
    StateBuilder builder;
    // Parsing in the second way happens inside add, so its failures are caught here as well.
    // Turning a failure into a text lets a book that both ways refuse compare equal; an exception
    // of another type still escapes and fails the test.
    try {
        for (const Line& line : lines) {
            add(builder, line);
        }
        // The state is taken from the builder as an rvalue, so the builder is not used after this.
        return toJSON(std::move(builder).state()).canonicalText();
    } catch (const JSONDecodingError&) {
        return "(fails)";
    }
}

// Three answers: true when the text decodes directly, false when it doesn't, and nullopt for a
// collection this helper has no direct reader for, such as contacts.
std::optional<bool> readsStraight(const Line& line) {
    if (line.collection == "occurrences") {
        return stampedFromText<OccurrenceRecord>(line.text).has_value();
    }
    if (line.collection == "trackers") {
        return stampedFromText<Tracker>(line.text).has_value();
    }
    if (line.collection == "anchors") {
        return stampedFromText<AnchorRecord>(line.text).has_value();
    }
    return std::nullopt;
}

// Every book is read both ways and compared by canonical text; `straight` says whether
// the last line is decoded from its text (true) or read through a value (false).
TEST(RecordText, ReadsWhatTheParsedLineReads) {
    // The same letter as one code point and as e with a combining accent. The bytes differ but the
    // texts are equivalent, so two unknown keys or two record ids spelled this way count as a
    // repetition, which a comparison of bytes would miss.
    const std::string composedE = "\u00e9", decomposedE = "e\u0301";
    struct Case {
        const char* label;
        // Lines are added in order, and order matters when two name the same record: the later one
        // replaces the earlier, and if the later one is dropped, the earlier doesn't come back.
        std::vector<Line> lines;
        // Unknown members alone don't prevent direct decoding, but repeated or equivalent names,
        // wrong types, missing members and malformed text do. Numbers have limits as well:
        // 9007199254740992 is 2^53 and still fits as a count, while 1e19 exceeds the largest
        // 64-bit signed integer, about 9.22e18. Among unknown members 1e308 is a finite double and
        // -1e-400 underflows to zero, but 1e400 is beyond the range.
        std::optional<bool> straight;
    } cases[] = {
        {"a closed occurrence", {{"occurrences", "t1-0", occurrenceText(closed)}}, true},
        {"an open occurrence with its texts",
         {{"occurrences", "t1-open",
           occurrenceText(R"("appointmentDate":"2026-03-02","appointmentPlace":"Lyon",)"
                          R"("appointmentTime":"09:30","bookedAtExit":true,"closes":"t1-2",)"
                          R"("id":"t1-open","note":"Rappeler","snoozedUntil":"2026-03-05")")}},
         true},
        {"unknown members beside the stamps, in the value and in the occurrence",
         {{"occurrences", "t1-0",
           occurrenceText(closed + R"(,"colour":{"v":2,"w":[1,{"a":null}]})", R"("later":[1,2],)")
               .insert(1, R"("origin":{"v":2},)")}},
         true},
        {"null members: an optional one is kept as unknown, a defaulted one is not",
         {{"occurrences", "t1-0", occurrenceText(closed + R"(,"note":null,"bookedAtExit":null)")}},
         true},
        {"escapes and non-ASCII texts",
         {{"occurrences", "t1-0",
           occurrenceText(closed + R"(,"note":"\"q\" \\ \/ \b\f\n\r\t \u00e9 \ud83d\ude00 )" +
                          composedE + decomposedE + "\xF0\x9F\x98\x80\"")}},
         true},
        {"white space between every token",
         {{"anchors", "t1.birth",
           " {\n\t\"updatedAt\" : \"a\" ,\r\n \"updatedBy\":\"b\", \"value\" : { \"date\" : "
           "\"2020-02-29\" , \"key\":\"birth\",\"trackerId\":\"t1\" } } "}},
         true},
        {"an escaped key naming a known member",
         {{"anchors", "t1.birth",
           stamped(R"({"date":"2020-02-29","k\u0065y":"birth","trackerId":"t1"})")}},
         true},
        {"a thing with its defaults left out",
         {{"trackers", "t1", stamped(R"({"rule":)" + rule + R"(,"startDate":"2018-01-01"})")}},
         true},
        {"a thing with unknown members in its rule and schedule",
         {{"trackers", "t1",
           stamped(R"({"rule":{"mode":"task","new":1,"schedule":{"every":"P1M","extra":[],)"
                   R"("type":"interval"}},"startDate":"2018-01-01"})")}},
         true},
        {"numbers at the limits",
         {{"trackers", "t1",
           tracker(R"("leadTimeDays":9007199254740992,"n":[-0,1e308,-1e-400,)"
                   R"(9007199254740993,0.1,-12.5E+3],)")}},
         true},
        {"a count beyond the integers",
         {{"trackers", "t1", tracker(R"("leadTimeDays":1e19,)")}},
         false},
        {"a number beyond the doubles", {{"trackers", "t1", tracker(R"("n":1e400,)")}}, false},
        {"a repeated member: the later wins",
         {{"occurrences", "t1-0", occurrenceText(closed + R"(,"note":"a","note":"b")")}},
         false},
        {"a repeated member whose first value does not read",
         {{"occurrences", "t1-0", occurrenceText(R"("dueDate":5,)" + closed)}},
         false},
        {"a repeated unknown member",
         {{"anchors", "t1.birth", anchor.substr(0, anchor.size() - 1) + R"(,"x":1,"x":2})"}},
         false},
        {"a repeated stamp",
         {{"anchors", "t1.birth", R"({"updatedAt":"x",)" + anchor.substr(1)}},
         false},
        {"equivalent unknown keys",
         {{"occurrences", "t1-0",
           occurrenceText(closed + ",\"" + decomposedE + "\":1,\"" + composedE + "\":2")}},
         false},
        {"a member of the wrong type makes an opaque record",
         {{"occurrences", "t1-0", occurrenceText(R"("completedOn":true,"id":"t1-0")")}},
         false},
        {"a required member missing makes an opaque record",
         {{"anchors", "t1.birth", stamped(R"({"key":"birth","trackerId":"t1"})")}},
         false},
        {"a value that is no object", {{"trackers", "t1", stamped("5")}}, false},
        {"a record without stamps is dropped",
         {{"anchors", "t1.birth", R"({"value":{"date":"2020-02-29","key":"b","trackerId":"t"}})"}},
         false},
        {"a stamp that is not a text",
         {{"anchors", "t1.birth", R"({"updatedAt":1,"updatedBy":"b","value":{}})"}},
         false},
        {"the later of two lines for one record wins",
         {{"occurrences", "t1-0", occurrenceText(closed)},
          {"occurrences", "t1-0", occurrenceText(R"("id":"t1-0","outcome":"skipped")")}},
         true},
        {"a later line that is dropped takes the record with it",
         {{"anchors", "t1.birth", anchor}, {"anchors", "t1.birth", R"({"value":1})"}},
         false},
        {"equivalent identifiers",
         {{"anchors", decomposedE, anchor}, {"anchors", composedE, stamped("{}")}},
         false},
        {"a tombstone's text under a record's collection",
         {{"anchors", "t1.birth", R"({"deletedAt":"a","deletedBy":"b"})"}},
         false},
        {"other collections and lines this version does not know",
         {{"contacts", "c1", stamped(R"({"firstName":"Anne","id":"c1"})")},
          {"journals", "j1", stamped(R"("text")")}},
         std::nullopt},
        {"a text that is not JSON", {{"occurrences", "t1-0", "not json"}}, false},
        {"text after the record", {{"occurrences", "t1-0", occurrenceText(closed) + "{}"}}, false},
        {"a line cut short",
         {{"occurrences", "t1-0", occurrenceText(closed).substr(0, 60)}},
         false},
        {"ill-formed UTF-8 in a text",
         {{"occurrences", "t1-0", occurrenceText(closed + ",\"note\":\"\xC3\x28\"")}},
         false},
        {"an unknown member nested too deep",
         {{"anchors", "t1.birth",
           stamped(R"({"date":"2020-02-29","deep":)" + std::string(600, '[') +
                   std::string(600, ']') + R"(,"key":"b","trackerId":"t1"})")}},
         false},
    };
    for (const Case& c : cases) {
        // This name hides the field c.straight: it holds the state read from raw text, whereas the
        // field is the expected answer of readsStraight.
        const std::string straight = stateOf(c.lines, [](StateBuilder& builder, const Line& line) {
            builder.addRecordText(line.collection, line.id, line.text);
        });
        const std::string parsed = stateOf(c.lines, [](StateBuilder& builder, const Line& line) {
            // The parse belongs inside the lambda: done earlier, its exception would miss the
            // handler in stateOf and end the test at the first malformed case.
            builder.addRecord(line.collection, line.id, JSONValue::parse(line.text));
        });
        EXPECT_EQ(straight, parsed) << c.label;
        // Just the last line is asked, so in a case of two lines the first may decode directly
        // even though false is expected.
        EXPECT_EQ(readsStraight(c.lines.back()), c.straight) << c.label;
    }
}

// The decoded record equals the parsed one field by field, unknown members included.
TEST(RecordText, DecodesEveryField) {
    // One unknown member is placed at each of two depths: "zz" inside the occurrence and "more"
    // beside it in the value.
    const std::string text = occurrenceText(
        R"("appointmentDate":"2026-03-02","appointmentTime":"09:30",)"
        R"("bookedOn":"2026-02-20","calendarEventUid":"u","closes":"c",)"
        R"("doneBy":"d","eventId":"e","id":"o","note":"n","plannedDate":"2026-03-01",)"
        R"("plannedTime":"10:00","snoozedUntil":"2026-03-01","zz":[null])",
        R"("more":true,)");
    const auto straight = stampedFromText<OccurrenceRecord>(text);
    // An assertion that stops the test, because the optional is dereferenced right after.
    ASSERT_TRUE(straight.has_value());
    EXPECT_TRUE(*straight == JSONValue::parse(text).decoded<Stamped<OccurrenceRecord>>());
    // Unknown members are kept under the path they came from, without the known members around
    // them, so they can be put back in the same place on writing.
    EXPECT_EQ(straight->unknown->canonicalText(),
              R"({"value":{"more":true,"occurrence":{"zz":[null]}}})");
}

} // namespace
} // namespace norvalle
