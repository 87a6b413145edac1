/*
 * Checks how a state is turned into lines of text, one per key of the form collection/identifier,
 * and how such lines are read back. The tests fill a GlobalState with the fixtures' put functions,
 * pass it through bookLines, keyChanges, stateFromLines or sortedLineKeys and compare the results
 * exactly. A key can stand for a typed record, a tombstone or an opaque record, and much of what
 * is checked here is that the key stays the same while its form changes. The expected texts have
 * their JSON members in alphabetical order, and the tombstone test relies on that order.
 */
#include "core/journal/BookLine.hpp"

#include "core/journal/LineKeys.hpp"
#include "tests/core/journal/LineFixtures.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace fixtures;

// Recognition works on the written text and not on parsed JSON. Swapping the two members or adding
// one leading space turns a tombstone into a non-tombstone, although the JSON means the same, so
// callers must pass text exactly as the lines are written.
TEST(BookLine, TombstoneTest) {
    struct Case {
        std::string text;
        bool tombstone;
    } cases[] = {
        {R"({"deletedAt":"x","deletedBy":"y"})", true},
        {R"({"deletedAt":"x","updatedAt":"x","updatedBy":"y","value":1})", false},
        {R"({"deletedBy":"y","deletedAt":"x"})", false},
        {R"( {"deletedAt":"x"})", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BookLine::isTombstone(c.text), c.tombstone) << c.text;
}

// When a record and a tombstone share a key, only the winner gets a line. The tombstone carries
// the fixtures' default stamp and device, so each case varies just the record. The later time
// wins, and the device decides only between equal times: "mac-0000aaab" sorts above "mac-0000aaaa"
// and beats it, while "mac-0000aaa0" sorts below and loses.
TEST(BookLine, RecordAndTombstoneUnderOneKey) {
    struct Case {
        std::string updatedAt, updatedBy;
        bool recordWins;
    } cases[] = {
        {at, device, false},        // an exact tie keeps the tombstone
        {later, device, true},      // one millisecond later
        {at, "mac-0000aaab", true}, // same time, greater device
        {at, "mac-0000aaa0", false},
    };
    for (const auto& c : cases) {
        GlobalState state;
        putContact(state, "c1", "Anne", c.updatedAt, c.updatedBy);
        putTombstone(state, "contacts/c1");
        auto lines = bookLines(state);
        // The state holds two entries for contacts/c1, yet one line must come out. The assertion
        // ends the test here, before the lookup by key could throw.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(BookLine::isTombstone(lines.at("contacts/c1").text), !c.recordWins)
            << c.updatedAt << " " << c.updatedBy;
    }
}

TEST(BookLine, LineTextsAndTrackers) {
    GlobalState state;
    putContact(state, "c1");
    putOccurrence(state, "t1", "o1");
    putAnchor(state, "t1", "birth");
    putTombstone(state, "trackers/t2");
    // The trackerId is a number here, not text. The line must still be made, only without a
    // tracker.
    putOpaque(state, "occurrences", "o2",
              R"({"value":{"trackerId":7},"updatedAt":"a","updatedBy":"b"})");
    auto lines = bookLines(state);
    EXPECT_EQ(lines.at("contacts/c1"),
              (BookLine{R"({"updatedAt":")" + at + R"(","updatedBy":")" + device +
                            R"(","value":{"firstName":"Anne","id":"c1"}})",
                        std::nullopt}));
    EXPECT_EQ(lines.at("occurrences/o1").tracker, "t1");
    // The anchor's key names t1, but its line carries no tracker. Of the lines looked at here,
    // only the typed occurrence has one.
    EXPECT_EQ(lines.at("anchors/t1.birth").tracker, std::nullopt);
    EXPECT_EQ(lines.at("occurrences/o2").tracker, std::nullopt);
    EXPECT_EQ(lines.at("trackers/t2").text,
              R"({"deletedAt":")" + at + R"(","deletedBy":")" + device + R"("})");

    // Asking for certain keys gives lines for those that exist: events/none has no entry and is
    // passed over without an error, which leaves two of the three.
    auto some = bookLines(state, {"contacts/c1", "trackers/t2", "events/none"});
    EXPECT_EQ(some.size(), 2u);
}

TEST(BookLine, KeyChanges) {
    GlobalState written;
    putContact(written, "c1");
    putContact(written, "c2");
    putSetting(written, "theme", "dark");
    EXPECT_EQ(BookLine::keyChanges(written, written), BookLine::KeyChanges{});

    // Each edit below touches a different key, so the two expected sets show which edit led to
    // which entry. contacts/c1 counts as changed, not removed, because its tombstone keeps the key
    // present. settings/theme has no entry of any form left, and that alone makes it removed.
    auto current = written;
    current.contacts.erase("c1");
    putTombstone(current, "contacts/c1");                  // deleted locally
    current.settings.erase("theme");                       // gone without a trace
    putContact(current, "c2", "Anne", at, "mac-0000bbbb"); // only the writer differs
    putOpaque(current, "future", "f1", R"({"updatedAt":"a","updatedBy":"b"})");
    auto changes = BookLine::keyChanges(written, current);
    EXPECT_EQ(changes.changed, (std::set<std::string>{"contacts/c1", "contacts/c2", "future/f1"}));
    EXPECT_EQ(changes.removed, (std::set<std::string>{"settings/theme"}));

    // A key held in another form (typed before, opaque now) is not removed.
    auto reread = written;
    reread.contacts.erase("c1");
    putOpaque(reread, "contacts", "c1", R"({"updatedAt":"a","updatedBy":"b"})");
    EXPECT_EQ(BookLine::keyChanges(written, reread).removed, std::set<std::string>{});
}

// A comparison over the touched keys gives what the full one gives for that change.
TEST(BookLine, KeyChangesOverTouchedKeys) {
    GlobalState written;
    putContact(written, "c1");
    putContact(written, "c2");
    putTombstone(written, "contacts/c3");
    putSetting(written, "theme", "dark");
    putOpaque(written, "future", "f1", R"({"updatedAt":"a","updatedBy":"b"})");
    // Each case edits a copy of the written state and lists the keys that the edit touched. The
    // list must cover every key that the edit changes, or the restricted comparison would miss a
    // change that the full one finds. Listing too many keys does no harm: the last case names an
    // unchanged key, a key that neither state has and a key without a slash, and the result must
    // still be empty.
    struct Case {
        const char* name;
        std::function<void(GlobalState&)> change;
        std::set<std::string> touched;
    } cases[] = {
        {"insert", [](GlobalState& s) { putContact(s, "c9"); }, {"contacts/c9"}},
        {"update", [](GlobalState& s) { putContact(s, "c1", "Bea", later); }, {"contacts/c1"}},
        {"delete with tombstone",
         [](GlobalState& s) {
             s.contacts.erase("c2");
             putTombstone(s, "contacts/c2", later);
         },
         {"contacts/c2"}},
        {"revived over its tombstone",
         [](GlobalState& s) {
             // The starting state holds only a tombstone for c3, so the key goes from tombstone to
             // record and counts as changed.
             putContact(s, "c3", "Back", later);
             s.tombstones.erase("contacts/c3");
         },
         {"contacts/c3"}},
        {"removed without trace",
         [](GlobalState& s) { s.settings.erase("theme"); },
         {"settings/theme"}},
        {"opaque record replaced",
         [](GlobalState& s) {
             putOpaque(s, "future", "f1", R"({"updatedAt":"c","updatedBy":"b"})");
         },
         {"future/f1"}},
        {"touched but unchanged", [](GlobalState&) {}, {"contacts/c1", "events/none", "odd"}},
    };
    for (const auto& c : cases) {
        auto current = written;
        c.change(current);
        EXPECT_EQ(BookLine::keyChanges(written, current, c.touched),
                  BookLine::keyChanges(written, current))
            << c.name;
    }
}

TEST(BookLine, StateFromLinesRoundTrip) {
    GlobalState state;
    putContact(state, "c1");
    putOccurrence(state, "t1", "o1");
    // The key of this line is settings/a/b. Only the first slash separates the collection from the
    // identifier, so the identifier has to come back as a/b.
    putSetting(state, "a/b", "slash in the key");
    putContact(state, "quote\" back\\slash \u00e9\n"); // an identifier that needs escapes
    putTombstone(state, "events/e1");
    putOpaque(state, "future", "f1", R"({"updatedAt":"a","updatedBy":"b","x":[1,2]})");
    // A record of a known collection that no longer reads comes back with the same text.
    putOpaque(state, "contacts", "c9", R"({"updatedAt":"a","updatedBy":"b","value":5})");

    // Only the texts are carried over. The trackers in the last comparison of lines must therefore
    // be worked out again from the restored state.
    std::unordered_map<std::string, std::string> texts;
    for (const auto& [key, line] : bookLines(state))
        texts[key] = line.text;
    auto back = stateFromLines(texts);
    EXPECT_EQ(back, state);
    EXPECT_EQ(bookLines(back), bookLines(state));
    EXPECT_TRUE(stateFromLines({}).isEmpty());
}

TEST(BookLine, StateFromLinesKeysAndFailures) {
    // One valid record text, written for contact x, is reused under other keys. The identifier
    // thus comes from the key and not from the id inside the record.
    auto record = bookLines([] {
                      GlobalState state;
                      putContact(state, "x");
                      return state;
                  }())
                      .at("contacts/x")
                      .text;
    // Four lines give two contacts. The leading slash of "/contacts/c2" is ignored, so it is read
    // as c2. The record without stamps is left out without an error, and it is not kept as an
    // opaque record either.
    auto read = stateFromLines({{"contacts/", record},
                                {"contacts", record},
                                {"/contacts/c2", record},
                                {"contacts/c3", R"({"no":"stamps"})"}});
    EXPECT_EQ(read.contacts.size(), 2u);
    EXPECT_TRUE(read.contacts.contains("c2"));
    EXPECT_TRUE(read.contacts.contains("")); // a record's identifier may be empty
    EXPECT_TRUE(read.opaque.empty());

    // Unlike a record without stamps, which is dropped, a text that starts as a tombstone but
    // lacks deletedBy makes the whole reading fail, as does text that is not JSON.
    EXPECT_THROW(stateFromLines({{"contacts/c1", R"({"deletedAt":"x"})"}}), JSONDecodingError);
    EXPECT_THROW(stateFromLines({{"contacts/c1", "not json"}}), JSONDecodingError);
}

TEST(LineKeys, OrderAndCount) {
    GlobalState state;
    putSetting(state, "theme", "dark");
    putContact(state, "c1");
    putTombstone(state, "trackers/t1");
    putOpaque(state, "zeta", "z1", R"({"updatedAt":"a","updatedBy":"b"})");
    putOpaque(state, "alpha", "a1", R"({"updatedAt":"a","updatedBy":"b"})");
    // The typed collections come first in an order of their own, since trackers stand before
    // settings. The opaque collections follow alphabetically, although zeta was put in before
    // alpha. A tombstone is placed with the collection its key names.
    EXPECT_EQ(sortedLineKeys(state),
              (std::vector<std::string>{"contacts/c1", "trackers/t1", "settings/theme", "alpha/a1",
                                        "zeta/z1"}));
    // The tombstone joins the record under contacts/c1. lineCount counts entries, so one setting,
    // one contact, two tombstones and two opaque records make 6, while sortedLineKeys names the
    // shared key once and gives 5.
    putTombstone(state, "contacts/c1");
    EXPECT_EQ(lineCount(state), 6u);
    EXPECT_EQ(sortedLineKeys(state).size(), 5u);
    EXPECT_EQ(lineCount(GlobalState()), 0u);
}

} // namespace
} // namespace norvalle
