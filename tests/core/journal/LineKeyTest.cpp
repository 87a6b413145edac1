// Line keys: ordinary names keep their keys, every other name the state reader accepts
// comes back from the book's lines unchanged.
#include "core/journal/LineKey.hpp"

#include "core/journal/BookLine.hpp"
#include "core/journal/ChangedLines.hpp"
#include "core/journal/LineKeys.hpp"
#include "tests/core/journal/LineFixtures.hpp"
#include "tests/core/merge/RandomStates.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace fixtures;
using mergeFixtures::canonical;

// The book keeps a line key as two columns cut at its first "/" and joins them back.
std::unordered_map<std::string, std::string> throughTheBook(const BookLineMap& lines) {
    std::unordered_map<std::string, std::string> stored;
    for (const auto& [key, line] : lines) {
        // Cutting and joining give the key back only if it holds a slash, so a key without one is
        // reported here.
        const auto slash = key.find('/');
        EXPECT_NE(slash, key.npos) << key;
        stored.emplace(key.substr(0, slash) + "/" + key.substr(slash + 1), line.text);
    }
    return stored;
}

// The state as the state reader accepts it.
GlobalState readBack(const GlobalState& state) {
    return JSONValue::parse(toJSON(state).jsonText()).decoded<GlobalState>();
}

// Ids may hold slashes, since the cut is at the first one: settings and a/b give settings/a/b. A
// percent sign inside a collection name, as in a%b, stays, because only a leading one marks an
// encoded name.
TEST(LineKey, OrdinaryNamesKeepTheirKeys) {
    EXPECT_EQ(recordLineKey("contacts", "c1"), "contacts/c1");
    EXPECT_EQ(recordLineKey("settings", "a/b"), "settings/a/b");
    EXPECT_EQ(recordLineKey("future", "f1"), "future/f1");
    EXPECT_EQ(recordLineKey("a%b", "x"), "a%b/x");
    for (const char* key : {"contacts/c1", "settings/a/b", "trackers/t1/x", "/ccurrences_/x", "/",
                            "contacts/", "a%b/x"}) {
        EXPECT_EQ(tombstoneLineKey(key), key);
    }
}

// A collection name that is empty, holds a slash, starts with a percent sign or is tombstones gets
// a leading %, and its own % and / are written as %25 and %2F. So %2F becomes %, then %25, then
// 2F, which is %%252F. The id is left as it is.
TEST(LineKey, EveryOtherNameIsEncodedAndReadsBack) {
    const struct {
        std::string collection, id, key;
    } records[] = {
        {"trackers/t1", "x", "%trackers%2Ft1/x"},
        {"/ccurrences_", "x", "%%2Fccurrences_/x"},
        {"", "x", "%/x"},
        {"%", "x", "%%25/x"},
        {"%2F", "a/b", "%%252F/a/b"},
        {"tombstones", "x", "%tombstones/x"},
        {"contacts", "", "contacts/"},
    };
    for (const auto& c : records) {
        EXPECT_EQ(recordLineKey(c.collection, c.id), c.key);
        const auto names = lineKeyNames(c.key);
        ASSERT_TRUE(names.record) << c.key;
        EXPECT_EQ(names.record->first, c.collection);
        EXPECT_EQ(names.record->second, c.id);
    }
    // A tombstone key goes under tombstones/ if it has no slash, starts with a percent sign or
    // already starts with tombstones/. The other keys here stay as they are, so contacts/c1 is the
    // line of both a record and its tombstone.
    const struct {
        std::string key, lineKey;
    } tombstones[] = {
        {"abc", "tombstones/abc"},
        {"", "tombstones/"},
        {"tombstones/x", "tombstones/tombstones/x"},
        {"%2F/x", "tombstones/%2F/x"},
        {"contacts/c1", "contacts/c1"},
        {"/ccurrences_/x", "/ccurrences_/x"},
    };
    for (const auto& c : tombstones) {
        EXPECT_EQ(tombstoneLineKey(c.key), c.lineKey);
        EXPECT_EQ(lineKeyNames(c.lineKey).tombstone, c.key) << c.lineKey;
    }
    // An encoded name never names a tombstone, the tombstone table never a record.
    EXPECT_FALSE(lineKeyNames("%trackers%2Ft1/x").tombstone);
    EXPECT_FALSE(lineKeyNames("tombstones/abc").record);
    // A name has one key, so near misses are refused: keys without a slash, a cut-off or
    // lower-case escape, an escape for a character that needs none, and %contacts, which marks a
    // name that needs no encoding.
    for (const char* malformed : {"abc", "", "%%2/x", "%%2f/x", "%%/x", "%%41/x", "%contacts/x"}) {
        const auto names = lineKeyNames(malformed);
        EXPECT_FALSE(names.record || names.tombstone) << malformed;
    }
}

TEST(LineKey, TheIssuesStatesComeBackFromTheBook) {
    GlobalState state;
    putContact(state, "c1");
    putContact(state, "");
    // Joined plainly, this record and the next would share trackers/t1/x; n tells which of them
    // came back.
    putOpaque(state, "trackers/t1", "x", R"({"updatedAt":"a","updatedBy":"b","n":1})");
    putOpaque(state, "trackers", "t1/x", R"({"updatedAt":"a","updatedBy":"b","n":2})");
    putOpaque(state, "/ccurrences_", "x", R"({"updatedAt":"a","updatedBy":"b"})");
    putOpaque(state, "%", "", R"({"updatedAt":"a","updatedBy":"b"})");
    putTombstone(state, "abc");
    putTombstone(state, "tombstones/x");
    putTombstone(state, "/ccurrences_/y");
    // Spelled like the line key of the first undecoded record above, so it has to land in the
    // tombstone table to stay apart.
    putTombstone(state, "%trackers%2Ft1/x");
    const GlobalState read = stateFromLines(throughTheBook(bookLines(state)));
    EXPECT_EQ(canonical(read), canonical(state));
}

// Random states of ordinary and odd names, without a record and a tombstone under one
// line key: the book keeps only the later of those two, by design.
class OddStates {
public:
    explicit OddStates(std::uint64_t seed) : states_(seed) {}

    GlobalState state() {
        GlobalState state = states_.state();
        // Draws 0 to 4 records; a pair of names drawn twice overwrites itself, so fewer may be
        // left.
        for (int i = count(4); i > 0; --i) {
            state.opaque[pick(collections)][pick(ids)] =
                mergeFixtures::opaque(JSONValue(pick(ids)), at, device);
        }
        for (int i = count(4); i > 0; --i) {
            state.tombstones[pick(tombstoneKeys)] = Tombstone{at, device};
        }
        // Has to follow both loops. Line keys are compared, not names: the record / of notes and
        // the tombstone notes// meet under notes//.
        const auto recordKeys = lineKeys(state);
        std::erase_if(state.tombstones, [&](const auto& entry) {
            return recordKeys.contains(tombstoneLineKey(entry.first));
        });
        return readBack(state);
    }

private:
    // The pools hold names that a plain join would confuse: notes/ with an empty id and notes with
    // the id / both give notes//.
    inline static const std::vector<std::string> collections{
        "trackers/t1", "/ccurrences_", "", "%", "%2F", "a%b", "notes/", "é/x", "notes"};
    inline static const std::vector<std::string> ids{"x", "", "a/b", "/", "%2F", "t1/x"};
    inline static const std::vector<std::string> tombstoneKeys{
        "abc",           "",           "/",       "/ccurrences_/x",
        "tombstones/x",  "tombstones", "%",       "%2F/x",
        "trackers/t1/x", "contacts/",  "notes//", "%trackers%2Ft1/x",
        "settings/s9"};

    int count(int maximum) {
        return std::uniform_int_distribution<int>(0, maximum)(states_.engine());
    }
    const std::string& pick(const std::vector<std::string>& pool) {
        // The pool must not be empty, or size() - 1 wraps around. Drawing from the engine of
        // states_ lets one seed repeat a whole run.
        return pool[std::uniform_int_distribution<std::size_t>(0,
                                                               pool.size() - 1)(states_.engine())];
    }

    mergeFixtures::RandomStates states_;
};

TEST(LineKey, AnyStateTheReaderAcceptsComesBackFromTheBook) {
    OddStates states(19);
    const GlobalState empty;
    for (int run = 0; run < 300; ++run) {
        const GlobalState state = states.state();
        const std::string text = canonical(state);
        const BookLineMap lines = bookLines(state);
        ASSERT_EQ(canonical(stateFromLines(throughTheBook(lines))), text) << "run " << run;

        // Every path that addresses lines by key agrees with the lines themselves.
        std::set<std::string> keys;
        for (const auto& [key, line] : lines)
            keys.insert(key);
        const auto sorted = sortedLineKeys(state);
        EXPECT_EQ(std::set<std::string>(sorted.begin(), sorted.end()), keys) << text;
        EXPECT_EQ(lineCount(state), keys.size()) << text;
        EXPECT_EQ(canonical(restricted(state, keys)), text);
        // The first half comes from an index range and the rest line by line: of seven keys, three
        // by restricted and four by copyLine. Together they must rebuild the state.
        GlobalState halves = restricted(state, sorted, 0, sorted.size() / 2);
        for (auto i = sorted.size() / 2; i < sorted.size(); ++i)
            copyLine(halves, sorted[i], state);
        EXPECT_EQ(canonical(halves), text);
        // Coming from an empty state, every line is changed; going to one, every line is removed.
        // Giving the full set of keys must not alter either answer.
        EXPECT_EQ(BookLine::keyChanges(empty, state).changed, keys) << text;
        EXPECT_EQ(BookLine::keyChanges(state, empty).removed, keys) << text;
        EXPECT_EQ(BookLine::keyChanges(empty, state, keys).changed, keys) << text;
        EXPECT_EQ(BookLine::keyChanges(state, empty, keys).removed, keys) << text;
        EXPECT_EQ(BookLine::keyChanges(state, state), BookLine::KeyChanges{}) << text;
    }
}

} // namespace
} // namespace norvalle
