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
    std::string stored() const {
        auto value = defaults.value("agenda.pendingCopies");
        return value ? value->canonicalText() : "(none)";
    }

    MemoryDefaults defaults;
};

TEST_F(CopyQueueTest, EntriesStayStoredFromTheirQueueingUntilThePassThatTookThemSettles) {
    CopyQueue queue(defaults, {});
    queue.add({"own-1", "own-2"}, "cal-family");
    EXPECT_EQ(stored(), R"({"own-1":"cal-family","own-2":"cal-family"})");
    EXPECT_EQ(defaults.flushedWrites, defaults.writes) << "on disk before the book has the events";

    EXPECT_EQ(queue.take(), (Entries{{"own-1", "cal-family"}, {"own-2", "cal-family"}}));
    EXPECT_TRUE(queue.waiting().empty());
    EXPECT_EQ(stored(), R"({"own-1":"cal-family","own-2":"cal-family"})") << "taken, not settled";
    // Queued while the pass runs: waits for the next one.
    queue.add({"own-2", "own-3"}, "cal-work");
    queue.settle();
    EXPECT_EQ(stored(), R"({"own-2":"cal-work","own-3":"cal-work"})");

    queue.take();
    const int writes = defaults.writes;
    queue.settle();
    EXPECT_EQ(stored(), "(none)") << "an empty queue leaves no key behind";
    queue.take();
    queue.settle();
    queue.add({}, "cal-work");
    EXPECT_EQ(defaults.writes, writes + 1) << "nothing taken, nothing queued: nothing written";
}

// What a stop left stored is queued again at the next start, but for an event whose
// copy was written and linked: the link, not the queue, now looks after that copy.
TEST_F(CopyQueueTest, ANewStartQueuesAgainWhatNoLinkShowsWritten) {
    defaults.setValue("agenda.pendingCopies",
                      JSONValue::parse(R"({"own-new":"cal","own-linked":"cal","own-gone":"cal"})"));
    const BookingFollow::Moment at{day("2025-03-20"), "10:00"};
    CopyPass::Links links;
    links["own-linked"] = {"copy.ics", "cal", "uid-1", BookingFollow::Agreement{at, at}, {}};
    // Its event was deleted, then brought back by an undo: its copy is to be written anew.
    links["own-gone"] = {"copy.ics", "cal", "uid-2", {}, day("2025-03-20")};
    CopyQueue queue(defaults, links);
    EXPECT_EQ(queue.waiting(), (Entries{{"own-gone", "cal"}, {"own-new", "cal"}}));
}

TEST_F(CopyQueueTest, AStoredValueThatDoesNotReadIsSaidAndReplacedByTheNextQueue) {
    defaults.setValue("agenda.pendingCopies", JSONValue::parse(R"({"own-1":3})"));
    CapturedDiagnostics diagnostics;
    CopyQueue queue(defaults, {});
    EXPECT_TRUE(queue.waiting().empty());
    ASSERT_EQ(diagnostics.lines().size(), 1u) << diagnostics.text();
    EXPECT_NE(diagnostics.lines()[0].find("agenda.pendingCopies"), std::string::npos);

    queue.add({"own-2"}, "cal");
    EXPECT_EQ(stored(), R"({"own-2":"cal"})");
}

} // namespace
} // namespace norvalle
