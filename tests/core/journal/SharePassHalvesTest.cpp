// The sharing pass in two halves: what the reading asks of the state, and the working
// half's report over the least state it needs against the report over the whole state.
#include "core/journal/SharePass.hpp"
#include "tests/core/calendar/ModelFixtures.hpp"
#include "tests/core/cloud/CloudFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

const std::string now = "2026-03-02T00:00:00.000Z";
const std::string stamp = "2026-01-01T00:00:00.000Z";

// The last field is the cancellation time, left empty here, so the completion stands.
ShareCompletion shareCompletion(std::string id) {
    return ShareCompletion{std::move(id), "t1",         day("2026-03-01"),
                           "Zoé",         std::nullopt, "2026-03-01T08:15:00Z",
                           std::nullopt};
}

// The id is built before thingId is moved from; in the other order it would be made from a
// moved-from string. For "t1" it is "s-t1".
SharedLink link(std::string thingId) {
    SharedLink shared;
    shared.id = "s-" + thingId;
    shared.thingId = std::move(thingId);
    return shared;
}

TEST(ShareReading, AsksForTheStateOnlyAsFarAsTheNewsAndLinksNeedIt) {
    using Need = ShareReading::StateNeed;
    // A reading is written as the news, completions with a number beside them, followed by the
    // links. Links alone ask for the linked things, while a single completion raises the need to
    // the whole state, even when its thing has no link left.
    const struct {
        const char* why;
        ShareReading reading;
        Need need;
    } cases[] = {
        {"nothing new, nothing shared", {{{}, 4}, {}}, Need::none},
        {"links without news", {{{}, 4}, {link("t1"), link("t2")}}, Need::linkedThings},
        {"completions", {{{shareCompletion("o1")}, 5}, {link("t1")}}, Need::whole},
        {"completions of a thing no longer shared",
         {{{shareCompletion("o1")}, 5}, {}},
         Need::whole},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(test.reading.stateNeed(), test.need) << test.why;
    }
    // A thing shared through two links is named once, as the result is a set.
    const ShareReading twice{{}, {link("t1"), link("t2"), link("t1")}};
    EXPECT_EQ(twice.linkedThings(), (std::set<std::string>{"t1", "t2"}));
}

// Two things, the first shared: each with an open occurrence, the first also anchored.
class SharePassHalves : public CloudFixture {
protected:
    void SetUp() override {
        CloudFixture::SetUp();
        for (const char* id : {"t1", "t2"}) {
            const std::string thing = id;
            whole.trackers.insert_or_assign(thing,
                                            Stamped<Tracker>(onceTask(thing), stamp, deviceId));
            Occurrence open = occurrenceWithId("open-" + thing);
            whole.occurrences.insert_or_assign(
                "open-" + thing, Stamped<OccurrenceRecord>({thing, open}, stamp, deviceId));
        }
        whole.anchors.insert_or_assign(
            "a1", Stamped<AnchorRecord>({"t1", "start", day("2026-02-01")}, stamp, deviceId));
        // The linked records are copied out of the whole state, so the lines of t1 are equal in
        // both and t2 is absent here. A difference between two reports can then only come from
        // what was left out.
        linkedRecords.trackers.insert(*whole.trackers.find("t1"));
        linkedRecords.occurrences.insert(*whole.occurrences.find("open-t1"));
        linkedRecords.anchors.insert(*whole.anchors.find("a1"));
    }

    // Runs the working half alone, on a reading made earlier and on whichever state the test wants
    // to try.
    ShareReport work(const ShareReading& reading, const GlobalState& state,
                     const ShareMemory& memory = ShareMemory::initial()) const {
        return SharePass(signedIn()).work(reading, state, memory, day("2026-03-01"), now, labels);
    }
    // Runs both halves over the whole state, so it does its own reading and serves as the
    // yardstick for work().
    ShareReport run(const ShareMemory& memory = ShareMemory::initial()) const {
        return SharePass(signedIn()).run(whole, memory, day("2026-03-01"), now, labels);
    }
    // Lists method and path in the order of the service's record, without query values; the list
    // grows until clearRequests is called.
    std::vector<std::string> requests() const {
        std::vector<std::string> made;
        for (const auto& request : service.requests()) {
            made.push_back(request.method + " " + request.path);
        }
        return made;
    }

    GlobalState whole;
    GlobalState linkedRecords;
    std::map<std::string, ShareCardLabels> labels{{"t1", ShareCardLabels{{}, "Ada"}},
                                                  {"t2", ShareCardLabels{{}, "Ada"}}};
};

TEST_F(SharePassHalves, TheReadingAsksTheNewsThenTheLinksAndTheWorkUploadsTheCards) {
    signedIn().createShare("t1", "Zoé");
    // Drops what was recorded while setting up the share, so that the lists below hold the
    // requests of the pass alone.
    service.clearRequests();
    const ShareReading reading = SharePass(signedIn()).read(ShareMemory::initial());
    EXPECT_EQ(requests(), (std::vector<std::string>{"GET shares/news", "GET shares"}));
    ASSERT_EQ(reading.links.size(), 1u);

    // The list still holds the two requests of the reading, so the working half is seen to add
    // exactly one, the upload of the card.
    work(reading, linkedRecords);
    EXPECT_EQ(requests(),
              (std::vector<std::string>{"GET shares/news", "GET shares", "PUT shares/cards/t1"}));
}

TEST_F(SharePassHalves, TheLinkedThingsRecordsMakeTheCardsOfTheWholeState) {
    signedIn().createShare("t1", "Zoé");
    const ShareReading reading = SharePass(signedIn()).read(ShareMemory::initial());
    const ShareReport fromLinked = work(reading, linkedRecords);
    // This run starts from the initial memory again, which knows of no published card. It
    // therefore reports t1 as published although the working half has just uploaded the same card.
    const ShareReport fromWhole = run();
    EXPECT_EQ(fromLinked.published, (std::vector<std::string>{"t1"}));
    EXPECT_EQ(fromLinked.published, fromWhole.published);
    EXPECT_EQ(fromLinked.memory, fromWhole.memory);

    // The counter-check: with the occurrences and anchors left out, the entry remembered for the
    // card must differ. Without it, the equalities above would also hold if those records were
    // ignored.
    GlobalState thingAlone;
    thingAlone.trackers = linkedRecords.trackers;
    EXPECT_NE(work(reading, thingAlone).memory.published.at("t1"),
              fromWhole.memory.published.at("t1"))
        << "the card shows the thing's occurrences, so the records above were read";
}

TEST_F(SharePassHalves, WithoutNewsOrLinksTheReportNeedsNoState) {
    // The memory still tells of a published card and a link, but the service has no share. The
    // need is judged by what was read, not by what is remembered, so it is none.
    const ShareMemory memory{0, {{"t1", "digest"}}, {link("t1")}};
    const ShareReading reading = SharePass(signedIn()).read(memory);
    ASSERT_EQ(reading.stateNeed(), ShareReading::StateNeed::none);
    // An empty state is enough to forget the old card and link, and the resulting memory must
    // equal that of a run over the whole state.
    const ShareReport report = work(reading, GlobalState{}, memory);
    EXPECT_TRUE(report.memory.published.empty());
    EXPECT_TRUE(report.memory.links.empty());
    EXPECT_TRUE(report.published.empty());
    EXPECT_EQ(report.memory, run(memory).memory);
}

} // namespace
} // namespace norvalle
