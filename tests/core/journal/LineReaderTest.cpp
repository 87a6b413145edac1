/*
 * Reading a book line by line has to give the state that one joined JSON document of the same
 * lines gives. Hand-made books and a hundred seeded random ones go through both readers, and the
 * outcomes are compared, a failed read being an outcome of its own. On the random books the direct
 * text reader must also accept the tracker, occurrence and anchor lines it is tried on. The last
 * two tests leave the comparison: one feeds a line that spills past its own value, the other a
 * reader told to leave unreadable lines out and name their keys.
 */
#include "core/journal/LineReader.hpp"

#include "core/calendar/TrackerJSON.hpp"
#include "core/journal/BookLine.hpp"
#include "core/journal/LineKey.hpp"
#include "core/records/StampedText.hpp"
#include "tests/core/journal/LineFixtures.hpp"
#include "tests/core/merge/RandomStates.hpp"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace norvalle {
namespace {

using namespace fixtures;
using Lines = std::vector<std::pair<std::string, std::string>>;

// Builds the inside of an object, without braces: c1 with 5, then c2 with 6, gives "c1":5,"c2":6.
// The text goes in raw, so a malformed one breaks the whole document only when that is parsed.
void appendMember(std::string& members, std::string_view name, std::string_view text) {
    if (!members.empty())
        members += ',';
    // Going through JSONValue quotes and escapes the name, so identifiers with quotes, backslashes
    // or line breaks still form a valid member name.
    members += JSONValue(name).canonicalText();
    members += ':';
    members += text;
}

// The reading lines had before they were read one at a time: every line joined into
// one document of the whole state, parsed and decoded once.
GlobalState joinedDocumentState(const Lines& lines) {
    std::string tombstones;
    // Lines of one collection need not be adjacent, so members gather here until each collection
    // can be written as one object. The map orders collections by bytes, not by line order, and
    // that decides which of two equivalent names comes later in the document.
    std::map<std::string, std::string> tables;
    for (const auto& [key, text] : lines) {
        auto names = lineKeyNames(key);
        // The text, not the key, tells a tombstone from a record. A tombstone whose key yields no
        // tombstone name is dropped here and never reaches the record branch.
        if (BookLine::isTombstone(text)) {
            if (names.tombstone)
                appendMember(tombstones, *names.tombstone, text);
        } else if (names.record && names.record->first != "tombstones") {
            // A record keyed under "tombstones" is left out because the document already has a
            // member of that name.
            appendMember(tables[names.record->first], names.record->second, text);
        }
    }
    std::string document = R"({"tombstones":{)" + tombstones + "}";
    for (const auto& [table, members] : tables)
        document += "," + JSONValue(table).canonicalText() + ":{" + members + "}";
    return JSONValue::parse(document + "}").decoded<GlobalState>();
}

// Uses the reader's default mode, in which a line that cannot be read throws. Lines are added in
// the given order, which decides the winner when two of them name the same record.
GlobalState lineByLineState(const Lines& lines) {
    LineReader reader;
    for (const auto& [key, text] : lines)
        reader.add(key, text);
    return std::move(reader).state();
}

// The state, or nothing when the read fails.
std::optional<GlobalState> stateRead(GlobalState (*read)(const Lines&), const Lines& lines) {
    try {
        return read(lines);
    } catch (const JSONDecodingError&) {
        // Only decoding errors count as a failed read; any other exception escapes and fails the
        // test.
        return std::nullopt;
    }
}

// The text for a failed read is not JSON, so it can never equal the canonical text of a state.
std::string canonicalOrFails(const std::optional<GlobalState>& state) {
    return state ? toJSON(*state).canonicalText() : "(fails)";
}

Lines linesOf(const GlobalState& state) {
    Lines lines;
    for (const auto& [key, line] : bookLines(state))
        lines.emplace_back(key, line.text);
    return lines;
}

// The value is inserted as raw JSON, so stamped("5") gives a record with both stamps whose value
// is a number instead of an object.
std::string stamped(const std::string& value) {
    return R"({"updatedAt":")" + at + R"(","updatedBy":")" + device + R"(","value":)" + value + "}";
}

const std::string tombstone = R"({"deletedAt":")" + at + R"(","deletedBy":")" + device + R"("})";
// This and the next text share the id c1 and differ in first name, so when both are stored for one
// record the name shows which line won.
const std::string contact = stamped(R"({"firstName":"Anne","id":"c1"})");
const std::string otherContact = stamped(R"({"firstName":"Bea","id":"c1"})");
// Has a value but neither updatedAt nor updatedBy.
const std::string unstamped = R"({"value":{"firstName":"Anne","id":"c1"}})";

GlobalState everyKind() {
    GlobalState state = sample();
    putOccurrence(state, "t1", "o1");
    putAnchor(state, "t1", "birth");
    // Quotes, a backslash, a non-ASCII letter and a line break in the identifier make the escaping
    // of member names matter.
    putContact(state, "quote\" back\\slash \u00e9\n");
    // The identifier itself holds a slash, the character that separates collection from identifier
    // in a line key.
    putSetting(state, "a/b", "slash in the key");
    putTombstone(state, "tombstones/odd");
    putTombstone(state, "no slash");
    // A known collection with a value that is no object, then an unknown collection whose name
    // holds a percent sign and a slash, with no value at all.
    putOpaque(state, "contacts", "c9", R"({"updatedAt":"a","updatedBy":"b","value":5})");
    putOpaque(state, "%odd/name", "x", R"({"updatedAt":"a","updatedBy":"b"})");
    return state;
}

// The table names no expected states: the joined document is the reference, so a case passes when
// both readers agree, even if they agree on failing.
TEST(LineReader, ReadsWhatTheJoinedDocumentRead) {
    // The Kelvin sign is canonically equivalent to ASCII K, and e with a combining accent to the
    // single letter é. Their bytes differ, so byte-ordered maps keep them apart while a comparison
    // by equivalence does not.
    const std::string kelvin = "\u212A", decomposedE = "e\u0301", composedE = "\u00e9";
    struct Case {
        const char* label;
        Lines lines;
    } cases[] = {
        {"an empty book", {}},
        {"every kind of record, opaque records and tombstones", linesOf(everyKind())},
        {"unknown members in the record and its value",
         {{"contacts/c1",
           R"({"later":[1,{"a":null}],"updatedAt":")" + at +
               R"(","updatedBy":"d","value":{"firstName":"A","id":"c1","new":2}})"}}},
        {"a record without stamps is dropped", {{"contacts/c1", unstamped}}},
        {"a value that is no object", {{"settings/s", "5"}, {"contacts/c1", "[]"}}},
        {"keys this version does not know",
         {{"contacts", contact},
          {"%zz/x", contact},
          {"%contacts/x", contact},
          {"tombstones/x", contact},
          {"/contacts/c2", contact},
          {"contacts/", contact},
          {"%tombstones/x", contact}}},
        {"a record and its tombstone under one key", {{"contacts/c1", tombstone}}},
        {"tombstones under odd keys",
         {{"tombstones/no slash", tombstone}, {"tombstones/%x/y", tombstone}, {"a/b", tombstone}}},
        {"the later of two lines for one record wins",
         {{"/contacts/c1", contact}, {"contacts/c1", otherContact}}},
        {"a later line that is dropped takes the record with it",
         {{"contacts/c1", contact}, {"/contacts/c1", unstamped}}},
        {"a later opaque line replaces a typed record",
         {{"contacts/c1", contact}, {"/contacts/c1", stamped("5")}}},
        {"a later typed line replaces an opaque record",
         {{"contacts/c1", stamped("5")}, {"/contacts/c1", contact}}},
        {"equivalent identifiers, decomposed then composed",
         {{"contacts/" + decomposedE, contact}, {"contacts/" + composedE, otherContact}}},
        {"equivalent identifiers, composed then decomposed",
         {{"future/" + composedE, stamped("1")}, {"future/" + decomposedE, stamped("2")}}},
        {"a sign that composes to ASCII, after and before its letter",
         {{"contacts/K", contact},
          {"contacts/" + kelvin, otherContact},
          {"events/" + kelvin, stamped("1")},
          {"events/K", stamped("2")}}},
        {"equivalent unknown collections, the later in byte order keeping nothing",
         {{"n" + composedE + "w/x", stamped("1")}, {"n" + decomposedE + "w/y", unstamped}}},
        {"equivalent unknown collections, both kept",
         {{"n" + decomposedE + "w/y", stamped("2")}, {"n" + composedE + "w/x", stamped("1")}}},
        {"an unreadable tombstone replaced by a later one under the same key",
         {{"tombstones/a/b", R"({"deletedAt":5})"}, {"a/b", tombstone}}},
        {"an unreadable tombstone", {{"contacts/c1", R"({"deletedAt":"x"})"}}},
        {"a record text that is not JSON", {{"contacts/c1", "not json"}}},
        {"a text that is not JSON under a key that names nothing", {{"contacts", "not json"}}},
    };
    for (const auto& c : cases) {
        auto lineByLine = stateRead(lineByLineState, c.lines);
        auto joined = stateRead(joinedDocumentState, c.lines);
        // The text comparison gives a readable message, while the next one compares the states
        // themselves. Two failed reads are equal in both.
        EXPECT_EQ(canonicalOrFails(lineByLine), canonicalOrFails(joined)) << c.label;
        EXPECT_TRUE(lineByLine == joined) << c.label;
    }
}

// Things, their anchors and their open occurrences with texts that escape, in every
// shape the stored lines take, over a seeded random state.
void addThings(GlobalState& state, std::mt19937_64& random) {
    // The space after \x01 ends the hex escape; without it, the "be" of "bell" would be read as
    // further hex digits.
    static const std::vector<std::string> texts{
        "Contr\u00f4le", "\"quoted\" \\ back",       "tab\there", "line\nbreak",
        "\x01 bell",     "\xF0\x9F\x98\x80 e\u0301", ""};
    const auto pick = [&] { return texts[random() % texts.size()]; };
    // Runs zero to three times over three possible ids, so an id can repeat and the later thing
    // then replaces the earlier: draws of 1, 1, 2 leave t1 and t2. Each draw advances the shared
    // engine, so adding or removing one changes all later books of the seed.
    for (int n = static_cast<int>(random() % 4); n > 0; --n) {
        const std::string id = "t" + std::to_string(random() % 3);
        Tracker thing;
        thing.id = id;
        thing.title = pick();
        thing.category = "home";
        thing.startDate = CalendarDate::unchecked(2024, 2, 29);
        thing.rule.typicalWaitDays = static_cast<int>(random() % 30);
        if (random() % 2)
            thing.note = pick();
        // Set in about one case of three, to a value from 0 down to -4. The cast has to precede
        // the minus, because random() is unsigned and negating it would wrap to a huge number.
        if (random() % 3 == 0)
            thing.leadTimeDays = -static_cast<std::int64_t>(random() % 5);
        state.trackers.insert_or_assign(
            id, Stamped<Tracker>(thing, "2025-01-01T10:00:00.000Z", "mac-a"));
        state.anchors.insert_or_assign(
            id + ".birth",
            Stamped<AnchorRecord>(AnchorRecord{id, pick(), CalendarDate::unchecked(2020, 1, 31)},
                                  "2025-01-01T10:00:00.000Z", "mac-b"));
        Occurrence open;
        open.id = id + "-open";
        open.note = pick();
        open.appointmentDate = CalendarDate::unchecked(2025, 3, 2);
        open.appointmentTime = "09:30";
        state.occurrences.insert_or_assign(
            open.id, Stamped<OccurrenceRecord>(OccurrenceRecord{id, open},
                                               "2025-01-01T10:00:00.000Z", "mac-c"));
    }
}

// Which lines are read straight from their text into records, of the collections
// read that way.
std::optional<bool> readStraight(const std::string& key, const std::string& text) {
    // Nothing means the line is not of a kind tried here, false that the direct reader declined
    // it, and true that it took it.
    const auto names = lineKeyNames(key);
    if (!names.record || BookLine::isTombstone(text))
        return std::nullopt;
    // The record is a throwaway copy that only selects the type to read; just the reader's answer
    // is kept.
    const auto take = [&](auto record) { return readStampedText(text, record); };
    if (names.record->first == "trackers")
        return take(Stamped<Tracker>(Tracker{}, "", ""));
    if (names.record->first == "occurrences")
        return take(Stamped<OccurrenceRecord>(OccurrenceRecord{}, "", ""));
    if (names.record->first == "anchors")
        return take(Stamped<AnchorRecord>(AnchorRecord{}, "", ""));
    return std::nullopt;
}

// Seeded random books read line by line, every stored line of things, occurrences and
// anchors straight from its text, give the state the whole document read through
// values gives.
TEST(LineReader, StraightReadLinesReadWhatTheValuesRead) {
    mergeFixtures::RandomStates random(20261215);
    int taken = 0;
    for (int round = 0; round < 100; ++round) {
        GlobalState state = random.state();
        // Drawing from the generator's own engine lets the one seed fix the whole book.
        addThings(state, random.engine());
        const Lines lines = linesOf(state);
        for (const auto& [key, text] : lines) {
            const std::optional<bool> straight = readStraight(key, text);
            if (!straight)
                continue;
            EXPECT_TRUE(*straight) << text;
            taken += *straight;
        }
        const auto lineByLine = stateRead(lineByLineState, lines);
        const auto joined = stateRead(joinedDocumentState, lines);
        EXPECT_EQ(canonicalOrFails(lineByLine), canonicalOrFails(joined));
        EXPECT_TRUE(lineByLine == joined);
    }
    // Guards against passing without trying enough lines. Zero to three draws from three ids leave
    // about 1.19 distinct things per book, each with three records, so addThings alone brings some
    // 358 in a hundred rounds.
    EXPECT_GT(taken, 250);
}

// Read alone, a line can no longer reach past itself into the members around it.
TEST(LineReader, ALineIsOneValue) {
    // In the joined document this text would read as two members, c1 and c2. As one line it is an
    // object followed by stray text, which must throw.
    EXPECT_THROW(lineByLineState({{"contacts/c1", contact + R"(,"c2":)" + otherContact}}),
                 JSONDecodingError);
}

// Left out, the lines that do not read do not stop the others; each is named once by
// its key, a tombstone only when no later line replaces it, a record that reads as JSON
// but lacks its stamps, and a record of a known collection that is not one of its
// records, as well. A record of a collection this version does not know stays opaque.
TEST(LineReader, LinesThatDoNotReadCanBeLeftOut) {
    const std::string badTombstone = R"({"deletedAt":"x"})";
    // Renames the first occurrence of a member, so the text stays valid JSON but lacks that
    // member. The name must be present, since replacing at a position that was not found throws.
    const auto damaged = [](std::string text, const std::string& name, const std::string& as) {
        return text.replace(text.find(name), name.size(), as);
    };
    const std::string occurrence = stamped(R"({"occurrence":{"id":"o1"},"trackerId":"t1"})");
    // Later checks pick lines by index: 4 is contacts/c4, 5 is occurrences/o1, and 6 to 8 are
    // future/f1, contacts/c2 and the readable events/e2. A line inserted before them shifts what
    // those checks test.
    const Lines lines = {{"contacts/c1", "not json"},
                         {"events/e1", badTombstone},
                         {"contacts/c3", damaged(otherContact, "updatedBy", "updAtedBy")},
                         {"events/e2", badTombstone},
                         {"contacts/c4", damaged(otherContact, "value", "walue")},
                         {"occurrences/o1", damaged(occurrence, "trackerId", "trackerIf")},
                         {"future/f1", damaged(otherContact, "value", "walue")},
                         {"contacts/c2", otherContact},
                         {"events/e2", tombstone}};
    LineReader reader(LineReader::UnreadLines::areLeftOut);
    for (const auto& [key, text] : lines)
        reader.add(key, text);
    auto state = std::move(reader).state();
    // Asked after state() was called on the moved reader, so that call has to leave the unread
    // keys in place. They come in line order, and events/e2 is missing because the last line
    // replaced its bad tombstone.
    EXPECT_EQ(reader.unreadKeys(),
              (std::vector<std::string>{"contacts/c1", "events/e1", "contacts/c3", "contacts/c4",
                                        "occurrences/o1"}));
    // Leaving lines out must equal never having had them, so the expected state comes from the
    // three readable lines alone.
    auto expected = lineByLineState({lines[6], lines[7], lines[8]});
    EXPECT_EQ(state, expected);
    EXPECT_EQ(stateRead(lineByLineState, lines), std::nullopt);

    // In the default mode these same two lines do not fail but stay as opaque records; only the
    // leaving-out mode reports them as unread.
    const auto whole = lineByLineState({lines[4], lines[5]});
    EXPECT_TRUE(whole.opaque.at("contacts").contains("c4")) << "kept opaque by the whole read";
    EXPECT_TRUE(whole.opaque.at("occurrences").contains("o1")) << "kept opaque by the whole read";
}

} // namespace
} // namespace norvalle
