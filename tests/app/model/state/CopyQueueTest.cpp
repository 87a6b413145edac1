#include "app/model/state/CopyQueue.hpp"

#include "tests/support/CapturedDiagnostics.hpp"
#include "tests/support/Day.hpp"
#include "tests/support/MemoryDefaults.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Entries = std::map<std::string, std::string>;

class CopyQueueTest : public ::testing::Test {
protected:
    // The stored queue with each entry's calendar: the UIDs are random.
    Entries storedCalendars() const {
        Entries calendars;
        for (const auto& [eventId, entry] : storedEntries())
            calendars.emplace(eventId, entry.calendarId);
        return calendars;
    }
    std::map<std::string, QueuedCopy> storedEntries() const {
        MemoryDefaults copy;
        copy.values = defaults.values;
        return StoredCopyQueue::read(copy);
    }
    static Entries calendarsOf(const std::map<std::string, QueuedCopy>& entries) {
        Entries calendars;
        for (const auto& [eventId, entry] : entries)
            calendars.emplace(eventId, entry.calendarId);
        return calendars;
    }

    MemoryDefaults defaults;
};

TEST_F(CopyQueueTest, EntriesStayStoredFromTheirQueueingUntilThePassThatTookThemSettles) {
    CopyQueue queue(defaults, {});
    queue.add({"own-1", "own-2"}, "cal-family");
    EXPECT_EQ(storedCalendars(), (Entries{{"own-1", "cal-family"}, {"own-2", "cal-family"}}));
    EXPECT_EQ(defaults.flushedWrites, 0) << "never waits for the disk: the book's write does";
    const std::map<std::string, QueuedCopy> queued = storedEntries();
    EXPECT_NE(queued.at("own-1").uid, queued.at("own-2").uid);

    const auto taken = queue.take();
    EXPECT_EQ(taken, queued) << "the UIDs as stored";
    EXPECT_TRUE(queue.waiting().empty());
    EXPECT_EQ(storedEntries(), queued) << "taken, not settled";
    // Queued while the pass runs: waits for the next one, its copy under the same UID.
    queue.add({"own-2", "own-3"}, "cal-work");
    queue.settle({});
    EXPECT_EQ(storedCalendars(), (Entries{{"own-2", "cal-work"}, {"own-3", "cal-work"}}));
    EXPECT_EQ(storedEntries().at("own-2").uid, queued.at("own-2").uid);

    queue.take();
    const int writes = defaults.writes;
    queue.settle({});
    EXPECT_FALSE(defaults.value("agenda.pendingCopies")) << "an empty queue leaves no key behind";
    queue.take();
    queue.settle({});
    queue.add({}, "cal-work");
    EXPECT_EQ(defaults.writes, writes + 1) << "nothing taken, nothing queued: nothing written";
}

// A copy the calendars did not take waits for the next pass under its UID, stored.
TEST_F(CopyQueueTest, ACopyKeptBySettleWaitsAgainUnderItsUid) {
    CopyQueue queue(defaults, {});
    queue.add({"own-1", "own-2"}, "cal");
    const auto taken = queue.take();
    queue.settle({"own-2"});
    EXPECT_EQ(queue.waiting(), (Entries{{"own-2", "cal"}}));
    EXPECT_EQ(storedEntries(), (std::map<std::string, QueuedCopy>{{"own-2", taken.at("own-2")}}));
    EXPECT_EQ(queue.take(), (std::map<std::string, QueuedCopy>{{"own-2", taken.at("own-2")}}));
}

// What a stop left stored is queued again at the next start, but for an event whose
// copy was written and linked: the link, not the queue, now looks after that copy.
TEST_F(CopyQueueTest, ANewStartQueuesAgainWhatNoLinkShowsWritten) {
    defaults.setValue(
        "agenda.pendingCopies",
        JSONValue::parse(R"({"own-new":{"calendarId":"cal","uid":"U-1"},"own-linked":"cal",)"
                         R"("own-gone":{"calendarId":"cal","uid":"U-2"}})"));
    const BookingFollow::Moment at{day("2025-03-20"), "10:00"};
    CopyPass::Links links;
    links["own-linked"] = {"copy.ics", "cal", "uid-1", BookingFollow::Agreement{at, at}, {}};
    // Its event was deleted, then brought back by an undo: its copy is to be written anew.
    links["own-gone"] = {"copy.ics", "cal", "uid-2", {}, day("2025-03-20")};
    CopyQueue queue(defaults, links);
    EXPECT_EQ(queue.take(), (std::map<std::string, QueuedCopy>{{"own-gone", {"cal", "U-2"}},
                                                               {"own-new", {"cal", "U-1"}}}));
}

// An older version stored the calendar alone: the entry gets its UID as it is first
// read, stored at once, so that every later start writes its copy under that UID.
TEST_F(CopyQueueTest, AnEntryOfAnOlderVersionGetsAUidKeptFromItsFirstReading) {
    defaults.setValue("agenda.pendingCopies", JSONValue::parse(R"({"own-1":"cal"})"));
    CopyQueue first(defaults, {});
    const auto given = first.take();
    ASSERT_EQ(calendarsOf(given), (Entries{{"own-1", "cal"}}));
    EXPECT_FALSE(given.at("own-1").uid.empty());
    CopyQueue second(defaults, {});
    EXPECT_EQ(second.take(), given);
}

// One entry that does not read is set aside, said once, and the others are written.
TEST_F(CopyQueueTest, AnEntryThatDoesNotReadIsSetAsideOnceAndTheOthersWait) {
    struct Case {
        const char* name;
        const char* stored;
        Entries waiting;
        const char* setAside;
    } cases[] = {
        {"a number among texts",
         R"({"own-1":3,"own-2":"cal"})",
         {{"own-2", "cal"}},
         R"({"own-1":3})"},
        {"an entry without its UID",
         R"({"own-1":{"calendarId":"cal"},"own-2":"cal"})",
         {{"own-2", "cal"}},
         R"({"own-1":{"calendarId":"cal"}})"},
        {"no object at all", R"([1,2])", {}, R"({"":[1,2]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryDefaults stored;
        stored.setValue("agenda.pendingCopies", JSONValue::parse(c.stored));
        CapturedDiagnostics diagnostics;
        CopyQueue queue(stored, {});
        EXPECT_EQ(queue.waiting(), c.waiting);
        ASSERT_EQ(diagnostics.lines().size(), 1u) << diagnostics.text();
        EXPECT_NE(diagnostics.lines()[0].find("agenda.pendingCopies"), std::string::npos);
        ASSERT_TRUE(stored.value("agenda.pendingCopies.setAside"));
        EXPECT_EQ(stored.value("agenda.pendingCopies.setAside")->canonicalText(), c.setAside);

        CopyQueue again(stored, {});
        EXPECT_EQ(again.waiting(), c.waiting);
        EXPECT_EQ(diagnostics.lines().size(), 1u) << "said once: " << diagnostics.text();
    }
}

} // namespace
} // namespace norvalle
