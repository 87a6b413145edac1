/*
 * Builds books as lists of keyed lines, reads them with a LineReader and with a
 * ThreadedLineReader, and compares the readings. The first test takes one thread's reading of a
 * case as the expected one and repeats the case for several worker counts and chunk sizes. Both
 * kinds of reader go through one helper, which adds the lines in order, ends the read and gathers
 * state, errors, diagnostics and unread keys. The other tests drop a reader before its end, and
 * store a larger book and load it again from its file.
 */
#include "app/storage/ThreadedLineReader.hpp"

#include "app/storage/BookDatabase.hpp"
#include "core/journal/BookLine.hpp"
#include "tests/core/journal/LineFixtures.hpp"
#include "tests/support/CapturedDiagnostics.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace norvalle {
namespace {

using namespace fixtures;
using Lines = std::vector<std::pair<std::string, std::string>>;

// What a read gives: the state's canonical text or the error, the diagnostic lines in
// their order, and the keys of the lines left out.
struct Reading {
    // A failure is stored here as "(fails) " and its message, which cannot be mistaken for a
    // state, since JSON text does not begin with a parenthesis.
    std::string result;
    std::vector<std::string> diagnostics;
    std::vector<std::string> unreadKeys;
};

// Uses the reader up: its state is moved out, so a reader serves for one reading. The capture is
// made before the first line is added, so what adding reports is in it too.
template <class Reader> Reading readingOf(Reader& reader, const Lines& lines) {
    CapturedDiagnostics captured;
    Reading reading;
    try {
        for (const auto& [key, text] : lines)
            reader.add(key, text);
        // The requires test drops this call for a reader type without finish, so one template
        // serves both readers. Where finish exists it comes before the state is taken.
        if constexpr (requires { reader.finish(); })
            reader.finish();
        reading.result = toJSON(std::move(reader).state()).canonicalText();
        // Filled in after the state has been turned to text, so a failed read leaves the list
        // empty and is compared by its error and diagnostics.
        reading.unreadKeys = reader.unreadKeys();
    } catch (const JSONDecodingError& failure) {
        reading.result = std::string("(fails) ") + failure.what();
    }
    // Taken on both paths: the lines reported before a failure must match as well.
    reading.diagnostics = captured.lines();
    return reading;
}

// The value goes in as raw JSON, so a caller passes JSON text: stamped("5") gives a number and a
// text would need its own quotes.
std::string stamped(const std::string& value) {
    return R"({"updatedAt":")" + at + R"(","updatedBy":")" + device + R"(","value":)" + value + "}";
}

const std::string tombstone = R"({"deletedAt":")" + at + R"(","deletedBy":")" + device + R"("})";
// Well-formed JSON with a value but neither updatedAt nor updatedBy, for lines that parse and yet
// lack their stamp.
const std::string unstamped = R"({"value":{"firstName":"Anne","id":"c1"}})";

std::string occurrenceText(int thing, int n) {
    // The day is one digit after a written 0, so n % 9 keeps it within 01 to 09: n = 2 gives
    // 2026-02-03 and n = 9 gives 2026-02-01 again.
    return stamped(R"({"occurrence":{"dueDate":"2026-02-0)" + std::to_string(1 + n % 9) +
                   R"(","id":"t)" + std::to_string(thing) + "-" + std::to_string(n) +
                   R"(","outcome":"done"},"trackerId":"t)" + std::to_string(thing) + R"("})");
}

std::string thingText(int thing) {
    return stamped(R"({"id":"t)" + std::to_string(thing) +
                   R"(","rule":{"mode":"task","schedule":{"every":"P1M","type":"interval"}},)"
                   R"("startDate":"2018-01-01","title":"Contr\u00f4le"})");
}

// Things, occurrences and anchors of the usual shape, in key order, as a book holds
// them; `lines` may be mixed in at given positions.
Lines bookOf(
    int things,
    std::vector<std::pair<std::size_t, std::pair<std::string, std::string>>> mixedIn = {}) {
    // One anchor, three occurrences and one tracker for a thing make five lines: for 20 things the
    // anchors are at 0 to 19, the occurrences at 20 to 79 and the trackers at 80 to 99.
    Lines lines;
    for (int thing = 0; thing < things; ++thing)
        lines.emplace_back("anchors/t" + std::to_string(thing) + ".birth",
                           stamped(R"({"date":"2020-02-29","key":"birth","trackerId":"t)" +
                                   std::to_string(thing) + R"("})"));
    for (int thing = 0; thing < things; ++thing)
        for (int n = 0; n < 3; ++n)
            lines.emplace_back("occurrences/t" + std::to_string(thing) + "-" + std::to_string(n),
                               occurrenceText(thing, n));
    for (int thing = 0; thing < things; ++thing)
        lines.emplace_back("trackers/t" + std::to_string(thing), thingText(thing));
    // Lines go in one after another, so a position counts those inserted before it. One past the
    // end is cut to the size and appends.
    for (auto& [position, line] : mixedIn)
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(std::min(position, lines.size())),
                     std::move(line));
    return lines;
}

Lines linesOf(const GlobalState& state) {
    Lines lines;
    for (const auto& [key, line] : bookLines(state))
        lines.emplace_back(key, line.text);
    return lines;
}

GlobalState everyKind() {
    GlobalState state = sample();
    putOccurrence(state, "t1", "o1");
    putAnchor(state, "t1", "birth");
    putSetting(state, "a/b", "slash in the key");
    putTombstone(state, "tombstones/odd");
    // A value of 5 is no object, so these two stand for records that are carried along as text
    // under keys of known kinds.
    putOpaque(state, "contacts", "c9", R"({"updatedAt":"a","updatedBy":"b","value":5})");
    putOpaque(state, "occurrences", "o2", R"({"updatedAt":"a","updatedBy":"b","value":5})");
    return state;
}

// Every book is read by one LineReader and by threaded readers of several shapes,
// whose readings must be the same, diagnostic lines, errors and lines left out included,
// whether unread lines fail the read or are left out.
TEST(ThreadedLineReader, ReadsWhatOneThreadReads) {
    // Two spellings of the same letter, one code point against a letter and a combining accent:
    // equivalent in Unicode, different in bytes.
    const std::string composedE = "\u00e9", decomposedE = "e\u0301";
    const std::string occurrenceOfT0 = occurrenceText(0, 0);
    struct Case {
        const char* label;
        Lines lines;
    } cases[] = {
        {"an empty book", {}},
        {"every kind of record, opaque records and tombstones", linesOf(everyKind())},
        {"a book of things, occurrences and anchors", bookOf(40)},
        {"a repeated key in two chunks: the later line wins",
         bookOf(20, {{3, {"occurrences/t0-0", occurrenceText(7, 1)}},
                     {70, {"/occurrences/t0-0", occurrenceText(9, 2)}}})},
        {"equivalent identifiers in two chunks",
         bookOf(20, {{2, {"contacts/" + decomposedE, stamped(R"({"firstName":"A","id":"x"})")}},
                     {60, {"contacts/" + composedE, stamped(R"({"firstName":"B","id":"x"})")}}})},
        {"lines that fall back to a value, one of them dropped",
         bookOf(20, {{5, {"occurrences/t1-0", stamped("5")}},
                     {40, {"occurrences/t2-1", unstamped}},
                     {41, {"trackers/t3", occurrenceOfT0 + " "}},
                     {70, {"anchors/z", R"({"updatedAt":"a","updatedBy":"b","value":{}})"}}})},
        {"records dropped in several chunks keep the order of their lines",
         bookOf(20, {{1, {"contacts/c1", unstamped}},
                     {30, {"events/e1", unstamped}},
                     {60, {"settings/s1", unstamped}}})},
        {"a line that is not JSON: the lines after it are not read",
         bookOf(20, {{30, {"occurrences/t5-0", "not json"}}, {60, {"contacts/c1", unstamped}}})},
        {"an unreadable tombstone replaced in a later chunk",
         bookOf(20, {{1, {"tombstones/a/b", R"({"deletedAt":5})"}}, {70, {"a/b", tombstone}}})},
        {"an unreadable tombstone", bookOf(20, {{50, {"contacts/c1", R"({"deletedAt":"x"})"}}})},
    };
    // The shapes run from one line a chunk to 100000, more than the longest case has (200 lines),
    // so in that last shape no chunk fills up before the read ends.
    struct Shape {
        unsigned workers;
        std::size_t linesPerChunk;
    } shapes[] = {{1, 1}, {1, 7}, {2, 3}, {2, 16}, {16, 1}, {16, 5}, {4, 100000}};
    for (auto unread : {LineReader::UnreadLines::failTheRead, LineReader::UnreadLines::areLeftOut})
        for (const auto& c : cases) {
            // Made anew for a case and a policy, since taking the state uses the reader up; its
            // reading then serves for the seven shapes.
            LineReader oneThread(unread);
            const Reading expected = readingOf(oneThread, c.lines);
            for (const Shape& shape : shapes) {
                ThreadedLineReader threaded(unread, shape.workers, shape.linesPerChunk);
                const Reading reading = readingOf(threaded, c.lines);
                const auto where =
                    std::string(c.label) + "; " + std::to_string(shape.workers) +
                    " workers, chunks of " + std::to_string(shape.linesPerChunk) +
                    (unread == LineReader::UnreadLines::areLeftOut ? "; unread lines left out"
                                                                   : "");
                // The three parts are compared apart, so a failure tells whether the state, the
                // order of the diagnostics or the unread keys went astray.
                EXPECT_EQ(reading.result, expected.result) << where;
                EXPECT_EQ(reading.diagnostics, expected.diagnostics) << where;
                EXPECT_EQ(reading.unreadKeys, expected.unreadKeys) << where;
            }
        }
}

// A reader dropped halfway, as when the book fails to read, stops its workers.
TEST(ThreadedLineReader, EndsWithLinesInFlight) {
    // 200 things make 1000 lines, or 250 chunks of four, which gives the workers something to be
    // busy with when the reader goes.
    const Lines lines = bookOf(200);
    for (unsigned workers : {1u, 8u}) {
        // Neither finish nor state is called, so the destructor meets whatever work is left. There
        // is no expectation to check: the test passes when both destructors return, and a worker
        // that did not stop would show as a hang.
        ThreadedLineReader reader(workers, 4);
        for (const auto& [key, text] : lines)
            reader.add(key, text);
    }
}

// The book loads through the threaded reader: a book of several chunks reads back as
// it was written.
TEST(ThreadedLineReader, LoadsABookOfManyChunks) {
    GlobalState state;
    // As many things as a chunk has lines give five times that many lines, so the book cannot fit
    // in one chunk. Each line gets a LineReader of its own, which builds the state to compare with
    // without the threaded reader.
    for (const auto& [key, text] : bookOf(ThreadedLineReader::defaultLinesPerChunk)) {
        LineReader one;
        one.add(key, text);
        auto record = std::move(one).state();
        // No key comes twice in this book, so no record is left behind by a merge.
        state.trackers.merge(record.trackers);
        state.occurrences.merge(record.occurrences);
        state.anchors.merge(record.anchors);
    }
    putContact(state, "c1");
    putTombstone(state, "contacts/c2");
    TempFolder folder;
    {
        // The block closes this database before the file is opened again, so the state compared
        // below comes from the file and not from what this object holds.
        BookDatabase book(folder / "book.sqlite");
        book.sync([](BookDatabase& db) { return db.loadBook(); });
        ASSERT_TRUE(book.sync([&](BookDatabase& db) { return db.storeBook(state); }));
    }
    BookDatabase book(folder / "book.sqlite");
    const GlobalState loaded = book.sync([](BookDatabase& db) { return db.loadBook(); });
    // Checked before the whole state, as a wrong count says more about a lost chunk than an
    // inequality does.
    EXPECT_EQ(loaded.occurrences.size(), 3 * ThreadedLineReader::defaultLinesPerChunk);
    EXPECT_TRUE(loaded == state);
}

} // namespace
} // namespace norvalle
