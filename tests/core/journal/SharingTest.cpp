/*
 * Checks how completions made through shared links become records of the state, and how cards of
 * shared things are built, uploaded and withdrawn. The plain tests cover dates, import and the
 * card's digest; the fixture tests run whole passes against the fixture's service. What one pass
 * must know of the last travels in ShareMemory: the published cards, the links and the news
 * cursor. A test that follows several passes therefore hands the memory of one report to the next
 * run.
 */
#include "core/journal/SharePass.hpp"
#include "core/records/ShareStamp.hpp"
#include "tests/core/calendar/ModelFixtures.hpp"
#include "tests/core/cloud/CloudFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

const std::string importedAt = "2026-03-02T00:00:00.000Z";

// Without a second argument the completion stands; with one it is cancelled at that time.
ShareCompletion completion(std::string id, std::optional<std::string> cancelledAt = {}) {
    return ShareCompletion{
        std::move(id),         "t1", day("2026-03-01"), "Zoé", std::nullopt, "2026-03-01T08:15:00Z",
        std::move(cancelledAt)};
}

TEST(ShareStamps, ImportDateNormalises) {
    // Readable times are brought to UTC with three fraction digits: 23:59:59.5 at offset -00:30
    // gains half an hour and becomes 00:29:59.500Z on the next day. Text that is no real time, 30
    // February included, comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"2026-03-01T08:15:00Z", "2026-03-01T08:15:00.000Z"},
        {"2026-03-01T09:15:00+01:00", "2026-03-01T08:15:00.000Z"},
        {"2026-03-01T08:15:00.120Z", "2026-03-01T08:15:00.120Z"},
        {"2026-02-28T23:59:59.5-00:30", "2026-03-01T00:29:59.500Z"},
        {"yesterday", "yesterday"},
        {"2026-02-30T08:15:00Z", "2026-02-30T08:15:00Z"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(ShareCompletion::importDate(in), out) << in;
    }
}

TEST(ShareImport, CompletionsBecomeRecordsInTheirOwnIdentifierSpace) {
    const std::map<std::string, std::string> titles{{"t1", "Dentist"}};
    // The record is stamped with the time the completion was recorded, normalised, and not with
    // the time of the import. The prefix "share." sets its key apart, and the same key is used for
    // the occurrence and its event.
    const GlobalState standing = Sharing::imported({completion("o1")}, titles, importedAt);
    ASSERT_TRUE(standing.occurrences.contains("share.o1"));
    const auto& record = standing.occurrences.at("share.o1");
    EXPECT_EQ(record.updatedAt, "2026-03-01T08:15:00.000Z");
    EXPECT_EQ(record.updatedBy, "share");
    EXPECT_EQ(record.value.occurrence.outcome, Outcome::done);
    EXPECT_EQ(record.value.occurrence.eventId, "share.o1");
    ASSERT_TRUE(standing.events.contains("share.o1"));
    EXPECT_EQ(standing.events.at("share.o1").value.title, "Dentist");
    EXPECT_TRUE(standing.events.at("share.o1").value.allDay);

    // The event takes its title from the map, so a thing without a title there gets no event.
    EXPECT_TRUE(Sharing::imported({completion("o1")}, {}, importedAt).events.empty());
    EXPECT_TRUE(Sharing::imported({}, titles, importedAt).isEmpty());

    // The same completion arrives twice, first standing and then cancelled. The cancellation does
    // not take the records out; it adds tombstones for occurrence and event beside them, stamped
    // 10:00 against the record's 08:15.
    const GlobalState both = Sharing::imported(
        {completion("o1"), completion("o1", "2026-03-01T10:00:00Z")}, titles, importedAt);
    EXPECT_TRUE(both.occurrences.contains("share.o1"));
    EXPECT_TRUE(both.events.contains("share.o1"));
    EXPECT_EQ(both.tombstones.at("occurrences/share.o1"),
              (Tombstone{"2026-03-01T10:00:00.000Z", "share"}));
    EXPECT_EQ(both.tombstones.at("events/share.o1").deletedBy, "share");
}

TEST(ShareImport, StampsNeverLieAfterTheImport) {
    // A time after the import and text that is no time both give way to the time of the import.
    // The record's stamp is tested through recordedAt, the tombstone's through cancelledAt.
    for (const char* stamp : {"2099-01-01T00:00:00Z", "zzzz", ""}) {
        ShareCompletion late = completion("o1");
        late.recordedAt = stamp;
        EXPECT_EQ(ImportedCompletion::make(late, importedAt).record->updatedAt, importedAt)
            << stamp;
        EXPECT_EQ(
            ImportedCompletion::make(completion("o2", stamp), importedAt).tombstone->deletedAt,
            importedAt)
            << stamp;
    }
}

TEST(ShareCards, BuiltFromTheCycleWithADigestBlindToWrittenAt) {
    EngineInput input{day("2026-03-01"), onceTask(), {occurrenceWithId("open")}, {}, std::nullopt};
    const ShareCard card = ShareCard::make(input, ShareCardLabels{"Léa", "Ada"});
    EXPECT_EQ(card.thingId, "t1");
    EXPECT_EQ(card.forWhom, "Léa");
    EXPECT_EQ(card.openOccurrence, "open");
    EXPECT_EQ(JSONValue::encoding(card).decoded<ShareCard>(), card);

    ShareCard stamped = card;
    // The time of writing stays out of the digest, so a card rebuilt later with the same content
    // does not count as changed. A change in what the card shows, such as the last day done, must
    // alter the digest.
    stamped.writtenAt = "2026-03-01T08:00:00.000Z";
    EXPECT_EQ(stamped.digest(), card.digest());
    ShareCard done = card;
    done.lastDone = day("2026-02-01");
    EXPECT_NE(done.digest(), card.digest());
    EXPECT_EQ(card.digest().size(), 64u);

    // A card has room for one open occurrence, so an input with two is refused with an exception
    // instead of one being picked.
    input.occurrences.push_back(occurrenceWithId("second"));
    EXPECT_ANY_THROW(ShareCard::make(input, ShareCardLabels{{}, "Ada"}));
}

class SharePassTest : public CloudFixture {
protected:
    void SetUp() override {
        CloudFixture::SetUp();
        // The state knows t1 only; a share for another thing has no tracker to make a card from.
        state.trackers.insert_or_assign(
            "t1", Stamped<Tracker>(onceTask(), "2026-01-01T00:00:00.000Z", deviceId));
    }
    ShareReport run(const ShareMemory& memory) {
        return SharePass(signedIn()).run(state, memory, day("2026-03-01"), importedAt, labels);
    }

    GlobalState state;
    std::map<std::string, ShareCardLabels> labels{{"t1", ShareCardLabels{{}, "Ada"}}};
};

TEST_F(SharePassTest, PublishesChangedCardsOnceAndImportsCompletions) {
    const ShareReport empty = run(ShareMemory::initial());
    EXPECT_TRUE(empty.published.empty());
    EXPECT_TRUE(empty.memory.links.empty());

    // Three links lead to a single upload: the two for t1 share one card, and "gone" is not in the
    // state. The memory keeps all three links nevertheless.
    signedIn().createShare("t1", "Zoé");
    signedIn().createShare("t1", "Léo");
    signedIn().createShare("gone", "Léo");
    const ShareReport first = run(ShareMemory::initial());
    EXPECT_EQ(first.published, (std::vector<std::string>{"t1"}));
    EXPECT_EQ(first.memory.links.size(), 3u);
    EXPECT_TRUE(service.card(email, "t1"));
    // The memory of the first pass already holds this card, so an unchanged card is not uploaded
    // again.
    EXPECT_TRUE(run(first.memory).published.empty());

    service.addCompletion(email, JSONValue::encoding(completion("o1")).jsonText());
    service.addCompletion(email,
                          JSONValue::encoding(completion("o2", "2026-03-01T09:00:00Z")).jsonText());
    // Two completions move the cursor from 0 to 2. Only o1 counts as done; o2 is cancelled and
    // brings a tombstone.
    const ShareReport news = run(first.memory);
    EXPECT_EQ(news.done.size(), 1u);
    EXPECT_TRUE(news.imported.occurrences.contains("share.o1"));
    EXPECT_TRUE(news.imported.tombstones.contains("occurrences/share.o2"));
    EXPECT_EQ(news.memory.cursor, 2);
    EXPECT_EQ(news.published, (std::vector<std::string>{"t1"})); // the card shows the completion
    EXPECT_EQ(JSONValue::encoding(news.memory).decoded<ShareMemory>(), news.memory);
}

TEST_F(SharePassTest, ACompletionOnADayThatDoesNotExistFailsAsAnUnreadableAnswer) {
    // The day is well formed but not in the calendar. The service answers with status 200, so the
    // failure is reported as an unexpected answer carrying that status.
    service.addCompletion(email, R"({"id":"o1","thingId":"t1","day":"2025-02-30",
                                     "doneBy":"Bea","recordedAt":"2025-03-01T10:00:00Z"})");
    EXPECT_EQ(cloudFailure([&] { run(ShareMemory::initial()); }), CloudError("unexpected", 200));
}

TEST_F(SharePassTest, WithdrawReadsPendingNewsAtAdvancingPositions) {
    const SharedLink link = signedIn().createShare("t1", "Zoé");
    ShareMemory memory = run(ShareMemory::initial()).memory;
    // The service refuses the first two withdrawals because of unread news. Each refusal must lead
    // to a reading of the news before the next try.
    service.addFault({.method = "DELETE",
                      .path = "shares/*",
                      .times = 2,
                      .status = 409,
                      .code = "share_has_news"});
    service.addCompletion(email, JSONValue::encoding(completion("o1")).jsonText());
    service.clearRequests();
    const ShareReport report = SharePass(signedIn()).withdraw(link.id, memory, state, importedAt);
    std::vector<std::string> afters;
    for (const auto& request : service.requests()) {
        afters.push_back(request.method + " " + request.queryValue("after").value_or(""));
    }
    // The first reading takes o1 and moves the position from 0 to 1, so the second DELETE and GET
    // ask after 1. That GET finds nothing new, the position stays, and the third DELETE goes
    // through.
    EXPECT_EQ(afters,
              (std::vector<std::string>{"DELETE 0", "GET 0", "DELETE 1", "GET 1", "DELETE 1"}));
    EXPECT_TRUE(report.imported.occurrences.contains("share.o1"));
    EXPECT_EQ(report.memory.cursor, 1);
    EXPECT_TRUE(report.memory.links.empty());

    // Two refusals were overcome above; a third in a row ends the attempt, and the service's own
    // error code reaches the caller.
    service.addFault({.method = "DELETE",
                      .path = "shares/*",
                      .times = 3,
                      .status = 409,
                      .code = "share_has_news"});
    EXPECT_EQ(cloudFailure([&] {
                  SharePass(signedIn()).withdraw("x", memory, state, importedAt);
              }).code(),
              "share_has_news");
}

} // namespace
} // namespace norvalle
