#include "app/model/operations/ReceivedState.hpp"

#include "core/journal/SettledState.hpp"
#include "core/records/RecordEdits.hpp"
#include "tests/app/model/state/CommitFixture.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/SQLiteProbe.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The states of the sync driver over a real book, with the copy pass's requests kept.
class ReceivedStateTest : public CommitFixture {
protected:
    std::vector<std::vector<std::string>> copied;
    std::unique_ptr<ReceivedState> received;
    int stamps = 0;

    void SetUp() override {
        CommitFixture::SetUp();
        received = std::make_unique<ReceivedState>(
            owner, *store,
            [this] { return "2025-03-14T10:00:0" + std::to_string(stamps++) + ".000Z"; },
            [this](const std::vector<std::string>& ids) { copied.push_back(ids); },
            [this] { return isSettled(owner.current); });
    }

    static Event event(const char* id, const char* title) {
        Event made;
        made.id = id;
        made.title = title;
        made.allDay = true;
        made.startDate = made.endDate = CalendarDate::parse("2025-03-20");
        return made;
    }

    // A state another device wrote, one millisecond later than ours.
    static GlobalState fromOtherDevice(const GlobalState& base, const Event& changed) {
        GlobalState other = base;
        putEvent(other, changed, "2025-03-14T09:40:00.000Z", "mac-0000bbbb");
        return other;
    }
};

TEST_F(ReceivedStateTest, NothingNewWritesTheBookAtOnceAndLeavesTheStateAlone) {
    (*commit)([](GlobalState& state, const std::string& stamp, const std::string& device) {
        putEvent(state, event("e-1", "Dinner"), stamp, device);
    });
    const int assignments = owner.assignments;
    received->receive(owner.current);
    EXPECT_EQ(owner.assignments, assignments) << "no state set, so no revision bump";
    EXPECT_EQ(store->lastSavedAt, "2025-03-14T10:00:00.000Z");
    EXPECT_THAT(copied, IsEmpty());
    EXPECT_EQ(notice.changes, 1) << "only the commit counted";
    EXPECT_EQ(reopenedBook().events.size(), 1u);
}

// The book is written while the receive waits: a write that fails leaves the save time
// as it was, whether the received lines were told one by one or the whole states
// merged, and the next write that lands renews it.
TEST_F(ReceivedStateTest, NothingNewWrittenInVainLeavesTheSaveTime) {
    struct Case {
        const char* reason;
        const char* eventId;
        bool settled;
    };
    const Case cases[] = {{"lines told one by one", "e-lines", true},
                          {"whole states merged", "e-whole", false}};
    for (const Case& c : cases) {
        ReceivedState receiving(
            owner, *store, [] { return std::string("2025-03-14T10:00:00.000Z"); },
            [this](const std::vector<std::string>& ids) { copied.push_back(ids); },
            [&c] { return c.settled; });
        store->lastSavedAt.reset();
        // Not yet in the book.
        putEvent(owner.current, event(c.eventId, "Dinner"), "2025-03-14T09:00:00.000Z", deviceId);
        SQLiteProbe(folder / "book.sqlite")
            .run("CREATE TRIGGER full BEFORE INSERT ON line "
                 "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
        DiagnosticLines diagnostics;
        receiving.receive(owner.current);
        EXPECT_THAT(diagnostics.lines, ElementsAre(StartsWith("BookDatabase: write failed, ")))
            << c.reason;
        EXPECT_FALSE(store->lastSavedAt) << c.reason;

        SQLiteProbe(folder / "book.sqlite").run("DROP TRIGGER full");
        receiving.receive(owner.current);
        EXPECT_EQ(store->lastSavedAt, "2025-03-14T10:00:00.000Z") << c.reason;
    }
    EXPECT_THAT(copied, IsEmpty());
    EXPECT_EQ(reopenedBook().events.size(), 2u);
}

TEST_F(ReceivedStateTest, ChangedOwnEventsGoToTheCopyPassAndUnchangedOnesDoNot) {
    (*commit)([](GlobalState& state, const std::string& stamp, const std::string& device) {
        putEvent(state, event("e-1", "Dinner"), stamp, device);
        putEvent(state, event("e-2", "Lunch"), stamp, device);
    });
    received->receive(fromOtherDevice(owner.current, event("e-2", "Late lunch")));
    EXPECT_EQ(owner.current.events.at("e-2").value.title, "Late lunch");
    EXPECT_THAT(copied, ElementsAre(ElementsAre("e-2")));
    EXPECT_EQ(notice.changes, 1) << "a received state is no local change";
    EXPECT_EQ(reopenedBook().events.at("e-2").value.title, "Late lunch");
}

// A few received lines are merged where the state stands; a deletion among them
// reaches the book and the copy pass like any change.
TEST_F(ReceivedStateTest, AReceivedDeletionLeavesTheStateAndTheBook) {
    (*commit)([](GlobalState& state, const std::string& stamp, const std::string& device) {
        putEvent(state, event("e-1", "Dinner"), stamp, device);
        putEvent(state, event("e-2", "Lunch"), stamp, device);
    });
    GlobalState deletion;
    deletion.tombstones["events/e-1"] = Tombstone{"2025-03-14T09:40:00.000Z", "mac-0000bbbb"};
    received->receive(deletion);
    EXPECT_FALSE(owner.current.events.contains("e-1"));
    EXPECT_TRUE(owner.current.tombstones.contains("events/e-1"));
    EXPECT_THAT(copied, ElementsAre(ElementsAre("e-1")));
    const GlobalState book = reopenedBook();
    EXPECT_FALSE(book.events.contains("e-1"));
    EXPECT_EQ(book.events.at("e-2").value.title, "Lunch");
}

// A state the merge would change by itself (here a record beside a later tombstone of
// its key) is merged whole, as before.
TEST_F(ReceivedStateTest, AStateTheMergeWouldSettleIsMergedWhole) {
    putEvent(owner.current, event("e-1", "Dinner"), "2025-03-14T09:00:00.000Z", deviceId);
    owner.current.tombstones["events/e-1"] = Tombstone{"2025-03-14T09:30:00.000Z", deviceId};
    received->receive(GlobalState());
    EXPECT_FALSE(owner.current.events.contains("e-1"));
    EXPECT_TRUE(owner.current.tombstones.contains("events/e-1"));
}

TEST_F(ReceivedStateTest, PuttingBackCopiesTheHeldRecordsWithoutCountingAChange) {
    (*commit)([](GlobalState& state, const std::string& stamp, const std::string& device) {
        putEvent(state, event("e-1", "Dinner"), stamp, device);
    });
    const GlobalState held = owner.current;
    (*commit)([](GlobalState& state, const std::string& stamp, const std::string& device) {
        deleteEvent(state, "e-1", stamp, device);
    });
    received->putBack({"events/e-1"}, held);
    EXPECT_EQ(owner.current.events.at("e-1").value.title, "Dinner");
    EXPECT_THAT(copied, ElementsAre(ElementsAre("e-1")));
    EXPECT_EQ(notice.changes, 2) << "the two commits only";
    EXPECT_EQ(store->lastSavedAt, "2025-03-14T10:00:00.000Z");
}

} // namespace
} // namespace norvalle
