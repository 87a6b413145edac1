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
    // Hands what the queue staged to the book held here, as a save would.
    void save() { applyDeviceEntryChanges(book, stage.take()); }
    // The stored queue with each entry's calendar: the UIDs are random.
    Entries storedCalendars() const { return calendarsOf(storedEntries()); }
    std::map<std::string, QueuedCopy> storedEntries() const {
        return StoredCopyQueue::readEntries(book);
    }
    static Entries calendarsOf(const std::map<std::string, QueuedCopy>& entries) {
        Entries calendars;
        for (const auto& [eventId, entry] : entries)
            calendars.emplace(eventId, entry.calendarId);
        return calendars;
    }

    DeviceEntryStage stage;
    DeviceEntries book;
};

TEST_F(CopyQueueTest, EntriesStayStoredFromTheirQueueingUntilThePassThatTookThemSettles) {
    CopyQueue queue(stage);
    queue.add({"own-1", "own-2"}, "cal-family");
    save();
    EXPECT_EQ(storedCalendars(), (Entries{{"own-1", "cal-family"}, {"own-2", "cal-family"}}));
    const std::map<std::string, QueuedCopy> queued = storedEntries();
    EXPECT_NE(queued.at("own-1").uid, queued.at("own-2").uid);

    const auto taken = queue.take();
    EXPECT_EQ(taken, queued) << "the UIDs as stored";
    EXPECT_TRUE(queue.waiting().empty());
    EXPECT_TRUE(stage.isEmpty()) << "taken, not settled: nothing changes in the book";
    // Queued while the pass runs: waits for the next one, its copy under the same UID.
    queue.add({"own-2", "own-3"}, "cal-work");
    queue.settle({});
    save();
    EXPECT_EQ(storedCalendars(), (Entries{{"own-2", "cal-work"}, {"own-3", "cal-work"}}));
    EXPECT_EQ(storedEntries().at("own-2").uid, queued.at("own-2").uid);

    queue.take();
    queue.settle({});
    save();
    EXPECT_TRUE(book.empty()) << "an empty queue leaves no entry behind";
    queue.take();
    queue.settle({});
    queue.add({}, "cal-work");
    EXPECT_TRUE(stage.isEmpty()) << "nothing taken, nothing queued: nothing staged";
}

// A copy the calendars did not take waits for the next pass under its UID, stored; a
// main calendar chosen meanwhile takes it under the same UID.
TEST_F(CopyQueueTest, ACopyKeptBySettleWaitsAgainUnderItsUid) {
    CopyQueue queue(stage);
    queue.add({"own-1", "own-2"}, "cal");
    save();
    const auto taken = queue.take();
    queue.settle({"own-2"});
    save();
    EXPECT_EQ(queue.waiting(), (Entries{{"own-2", "cal"}}));
    EXPECT_EQ(storedEntries(), (std::map<std::string, QueuedCopy>{{"own-2", taken.at("own-2")}}));

    EXPECT_EQ(queue.moveCalendars({"cal"}, "cal-new"), std::vector<std::string>{"own-2"});
    save();
    const QueuedCopy moved{"cal-new", taken.at("own-2").uid};
    EXPECT_EQ(storedEntries(), (std::map<std::string, QueuedCopy>{{"own-2", moved}}));
    EXPECT_EQ(queue.take(), (std::map<std::string, QueuedCopy>{{"own-2", moved}}));
}

// What a stop left stored is queued again at the next start, but for an event whose
// copy was written and linked: the link, not the queue, now looks after that copy.
TEST_F(CopyQueueTest, ANewStartQueuesAgainWhatNoLinkShowsWritten) {
    const std::map<std::string, QueuedCopy> stored{
        {"own-new", {"cal", "U-1"}}, {"own-linked", {"cal", "U-0"}}, {"own-gone", {"cal", "U-2"}}};
    for (const auto& [eventId, entry] : stored)
        book.emplace(StoredCopyQueue::entryKey(eventId), StoredCopyQueue::encode(entry));
    const BookingFollow::Moment at{day("2025-03-20"), "10:00"};
    CopyPass::Links links;
    links["own-linked"] = {"copy.ics", "cal", "uid-1", BookingFollow::Agreement{at, at}, {}};
    // Its event was deleted, then brought back by an undo: its copy is to be written anew.
    links["own-gone"] = {"copy.ics", "cal", "uid-2", {}, day("2025-03-20")};
    CopyQueue queue(stage);
    queue.adopt(StoredCopyQueue::readEntries(book), links);
    save();
    EXPECT_EQ(queue.take(), (std::map<std::string, QueuedCopy>{{"own-gone", {"cal", "U-2"}},
                                                               {"own-new", {"cal", "U-1"}}}));
    EXPECT_EQ(calendarsOf(storedEntries()), (Entries{{"own-gone", "cal"}, {"own-new", "cal"}}))
        << "the linked one let go in the book too";
}

// An entry of the book that does not read is said and left as it is.
TEST_F(CopyQueueTest, AnEntryOfTheBookThatDoesNotReadIsLeftAsItIs) {
    book.emplace(StoredCopyQueue::entryKey("own-1"), "not json");
    book.emplace(StoredCopyQueue::entryKey("own-2"), R"({"calendarId":"cal"})");
    book.emplace(StoredCopyQueue::entryKey("own-3"), R"({"calendarId":"cal","uid":"U-3"})");
    CapturedDiagnostics diagnostics;
    EXPECT_EQ(StoredCopyQueue::readEntries(book),
              (std::map<std::string, QueuedCopy>{{"own-3", {"cal", "U-3"}}}));
    EXPECT_EQ(diagnostics.lines().size(), 2u) << diagnostics.text();
}

// An older version kept the queue in the defaults, and a still older one the calendar
// alone: that entry gets its UID as it is first read, stored at once, so that every
// later reading gives the same one until the book holds it.
TEST_F(CopyQueueTest, AnEntryOfAnOlderVersionGetsAUidKeptFromItsFirstReading) {
    MemoryDefaults defaults;
    defaults.setValue("agenda.pendingCopies", JSONValue::parse(R"({"own-1":"cal"})"));
    const auto given = StoredCopyQueue::read(defaults);
    ASSERT_EQ(calendarsOf(given), (Entries{{"own-1", "cal"}}));
    EXPECT_FALSE(given.at("own-1").uid.empty());
    EXPECT_EQ(StoredCopyQueue::read(defaults), given);
    StoredCopyQueue::forget(defaults);
    EXPECT_FALSE(defaults.value("agenda.pendingCopies"));
}

// One entry of the older form that does not read is set aside, said once, and the others
// are taken.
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
        EXPECT_EQ(calendarsOf(StoredCopyQueue::read(stored)), c.waiting);
        ASSERT_EQ(diagnostics.lines().size(), 1u) << diagnostics.text();
        EXPECT_NE(diagnostics.lines()[0].find("agenda.pendingCopies"), std::string::npos);
        ASSERT_TRUE(stored.value("agenda.pendingCopies.setAside"));
        EXPECT_EQ(stored.value("agenda.pendingCopies.setAside")->canonicalText(), c.setAside);

        EXPECT_EQ(calendarsOf(StoredCopyQueue::read(stored)), c.waiting);
        EXPECT_EQ(diagnostics.lines().size(), 1u) << "said once: " << diagnostics.text();
    }
}

} // namespace
} // namespace norvalle
