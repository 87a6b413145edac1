/*
 * Runs the file, version, journal and share calls of the cloud client against a test service,
 * partly through the FileStorage and JournalStorage interfaces. Writes are followed by reads, or
 * by a look at the last request, to show which headers and positions carry the contract. Faults
 * added to the service alter an answer before the client reads it, which shows which defects are
 * tolerated and which fail the call. Two closing tests check Base64 reading and the journal limits
 * without a service.
 */
#include "core/cloud/Base64.hpp"
#include "core/cloud/CloudFiles.hpp"
#include "core/cloud/ContentDigest.hpp"
#include "core/cloud/Sha256.hpp"
#include "core/journal/CloudJournal.hpp"
#include "tests/core/cloud/CloudFixture.hpp"
#include "tests/support/cloud/ServiceLimits.hpp"

#include <nlohmann/json.hpp>

namespace norvalle {
namespace {

using DataEndpoints = CloudFixture;

CalendarDate today() {
    // The system clock counts from the Unix epoch and no time zone is applied, so this is the UTC
    // day.
    const std::chrono::year_month_day date{
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    return CalendarDate::fromComponents(int(date.year()), unsigned(date.month()),
                                        unsigned(date.day()));
}
using testing::ServiceAnswer;

TEST_F(DataEndpoints, FilesKeepTheirEntityTagContract) {
    CloudFiles files(signedIn("DE"));
    FileStorage& storage = files;
    const std::string name = "devices/mac-0a1b2c3d.bin";
    // No tag means "create": the request carries If-None-Match with a star, so the same call on an
    // existing name is refused with 412 and replaces nothing.
    const FileEntry created = storage.write(name, "first", std::nullopt);
    EXPECT_EQ(last().header("If-None-Match"), "*");
    EXPECT_EQ(last().header("If-Match"), std::nullopt);
    EXPECT_EQ(last().target, "/api/v1/files/devices/mac-0a1b2c3d.bin");
    EXPECT_EQ(cloudFailure([&] { storage.write(name, "again", std::nullopt); }),
              CloudError("etag_mismatch", 412));

    const auto read = storage.read(name);
    const std::string& tag = read.second;
    EXPECT_EQ(read.first, "first");
    EXPECT_EQ(tag, created.etag);
    // With a tag the write becomes a replacement under If-Match. It gives the file a new tag, so
    // the old one fails in the third write.
    const FileEntry replaced = storage.write(name, "second", tag);
    EXPECT_EQ(last().header("If-Match"), tag);
    EXPECT_EQ(last().header("If-None-Match"), std::nullopt);
    EXPECT_EQ(cloudFailure([&] { storage.write(name, "third", tag); }),
              CloudError("etag_mismatch", 412));

    const FileListing listing = storage.list();
    // The region comes from how the client was built; a client without one sends no such header.
    EXPECT_EQ(last().header("Device-Region"), "DE");
    ASSERT_EQ(listing.files.size(), 1u);
    // The listed entry equals the one returned by the second write, so a caller can take the
    // current tag from either.
    EXPECT_EQ(listing.files[0], replaced);
    EXPECT_TRUE(listing.serverDate.has_value());

    // Removal is conditional as well: the outdated tag is refused and the current one works.
    EXPECT_EQ(cloudFailure([&] { storage.remove(name, tag); }), CloudError("etag_mismatch", 412));
    storage.remove(name, replaced.etag);
    EXPECT_TRUE(storage.list().files.empty());
}

TEST_F(DataEndpoints, MissingTagAndBadDateAreNotFailures) {
    signedIn().writeFile("a.bin", "x", std::nullopt);
    service.addFault(
        {.path = "files/a.bin", .tamper = [](ServiceAnswer& a) { a.removeHeader("ETag"); }});
    // The content is still returned when the tag header is gone, and the tag is then empty.
    EXPECT_EQ(signedIn().readFile("a.bin").second, "");
    // An empty tag still makes the write conditional: it never replaces the file.
    EXPECT_THROW(signedIn().writeFile("a.bin", "y", std::string()), CloudError);
    // An empty tag is not the same as no tag: it must not turn into the create form of the
    // request.
    EXPECT_EQ(last().header("If-None-Match"), std::nullopt);
    EXPECT_EQ(signedIn().readFile("a.bin").first, "x");
    service.addFault({.path = "files", .tamper = [](ServiceAnswer& a) {
                          // HTTP dates have another form than this ISO text, so the listing
                          // succeeds but has no server date.
                          a.setHeader("Date", "2024-05-01T12:00:00Z");
                      }});
    EXPECT_EQ(signedIn().listFiles().serverDate, std::nullopt);
    EXPECT_EQ(last().header("Device-Region"), std::nullopt);
}

TEST_F(DataEndpoints, FileListingIsReadStrictly) {
    signedIn().writeFile("a.bin", "x", std::nullopt);
    // Neither a fraction nor a text passes as a size, and 0 does not pass as false.
    for (const char* bad : {R"("size": 1.5)", R"("size": "1")", R"("deviceRemoved": 0)"}) {
        service.addFault({.path = "files", .tamper = [bad](ServiceAnswer& a) {
                              auto json = nlohmann::json::parse(a.body);
                              const auto patch =
                                  nlohmann::json::parse(std::string("{") + bad + "}");
                              // Merging one bad field into an otherwise good entry makes that
                              // field the sole reason for the failure.
                              json["files"][0].update(patch);
                              a.body = json.dump();
                          }});
        EXPECT_EQ(cloudFailure([&] { signedIn().listFiles(); }), CloudError("unexpected", 200))
            << bad;
    }
}

TEST_F(DataEndpoints, DailyVersionsAreListedAndRead) {
    signedIn().writeFile("devices/mac-0a1b2c3d.bin", "state", std::nullopt);
    const auto day = today();
    const auto versions = signedIn().versions(day);
    EXPECT_EQ(last().target, "/api/v1/versions?date=" + day.description());
    ASSERT_EQ(versions.size(), 1u);
    // The last value, 5, is the length of the content "state"; the device id matches the one in
    // the file name.
    EXPECT_EQ(versions[0], (VersionEntry{deviceId, "file", day.description(), 5}));
    EXPECT_EQ(signedIn().readVersion(deviceId, day.description() + ".bin"), "state");
}

TEST_F(DataEndpoints, JournalAppendListAndSnapshots) {
    CloudJournal cloud(signedIn());
    JournalStorage& journal = cloud;
    EXPECT_EQ(journal.readSnapshot(), std::nullopt);
    // The explicit length of 9 keeps the zero byte and the text after it, which a plain C string
    // would cut off. Batches are thus shown to be binary data.
    EXPECT_EQ(journal.append(std::string("batch\0one", 9)), 1);
    EXPECT_EQ(last().header("Content-Digest"), contentDigest(std::string("batch\0one", 9)));
    // An empty batch still takes a position of its own.
    EXPECT_EQ(journal.append(""), 2);
    // The header starts with "sha-256=:", which is 9 characters long. The 32 digest bytes follow
    // as 44 Base64 characters, since 32 bytes need 11 groups of 4.
    EXPECT_EQ(*base64Decoded(last().header("Content-Digest")->substr(9, 44)),
              std::string(reinterpret_cast<const char*>(sha256("").data()), 32));

    const JournalListing listing = journal.list(0);
    ASSERT_EQ(listing.entries.size(), 2u);
    EXPECT_EQ(listing.entries[0], (JournalEntry{1, deviceId, std::string("batch\0one", 9)}));
    // The head is the position of the newest batch, here the second of two.
    EXPECT_EQ(listing.head, 2);
    EXPECT_EQ(listing.epoch, 1);
    EXPECT_TRUE(listing.voided.empty());
    EXPECT_TRUE(listing.serverDate.has_value());

    journal.writeSnapshot(2, 1, {}, "snap");
    EXPECT_EQ(journal.readSnapshot(), (JournalSnapshot{2, 1, "snap"}));
    // The stored snapshot already reaches position 2, so one that ends at position 1 is refused as
    // stale.
    EXPECT_EQ(cloudFailure([&] { journal.writeSnapshot(1, 1, {}, "old"); }),
              CloudError("snapshot_stale", 409));
    service.voidBatch(email, 1);
    // The voided batch is reported even when listing from its own position, so a reader that
    // already took it in can learn of the change.
    EXPECT_EQ(journal.list(1).voided, (std::set<std::int64_t>{1}));
}

TEST_F(DataEndpoints, WrongContentDigestIsRefusedByTheService) {
    // The request is built by hand because appending through the client computes the matching
    // digest itself.
    CloudRequest request{"POST", "journal", {}, {}, std::string("batch"), {}, true, {200}};
    request.headers = {{"Content-Type", "application/octet-stream"},
                       {"Content-Digest", contentDigest("other")}};
    EXPECT_EQ(cloudFailure([&] { signedIn().send(request); }), CloudError("digest_mismatch", 400));
    // The head stays at 0, so the refused batch was not stored.
    EXPECT_EQ(service.head(email), 0);
}

TEST_F(DataEndpoints, BatchesAboveTheDescribedLimitAreRefused) {
    // The limit is read from the service's description, so the test follows it if it changes.
    const std::int64_t limit = testing::ServiceLimits::described().maxBatchBytes;
    CloudJournal cloud(signedIn());
    // The limit is inclusive: a batch of exactly that size is accepted, one byte more gives 413,
    // and the head stays at 1.
    EXPECT_EQ(cloud.append(std::string(static_cast<std::size_t>(limit), 'x')), 1);
    EXPECT_EQ(
        cloudFailure([&] { cloud.append(std::string(static_cast<std::size_t>(limit) + 1, 'x')); }),
        CloudError("batch_too_large", 413));
    EXPECT_EQ(service.head(email), 1);
}

TEST_F(DataEndpoints, UnreadableJournalAnswersFailWhole) {
    // The first case edits batches[0], so the journal must hold a batch before the loop runs.
    signedIn().appendJournal("a");
    const struct {
        const char* name;
        std::function<void(ServiceAnswer&)> tamper;
        const char* path;
    } cases[] = {
        {"batch not base64",
         [](ServiceAnswer& a) {
             auto json = nlohmann::json::parse(a.body);
             // "YQ==" would be the letter a; the stray mark in place of the padding makes the data
             // unreadable, and this one batch fails the whole listing.
             json["batches"][0]["data"] = "YQ=!";
             a.body = json.dump();
         },
         "journal"},
        {"snapshot without epoch", [](ServiceAnswer& a) { a.removeHeader("Journal-Epoch"); },
         "journal/snapshot"},
        {"snapshot seq not a number", [](ServiceAnswer& a) { a.setHeader("Journal-Seq", "1x"); },
         "journal/snapshot"},
    };
    // A snapshot has to exist before its headers can be spoiled, and an empty one also serves the
    // last check.
    signedIn().writeSnapshot(1, 1, {}, "");
    for (const auto& c : cases) {
        service.addFault({.path = c.path, .tamper = c.tamper});
        EXPECT_EQ(cloudFailure([&] {
                      if (std::string(c.path) == "journal") {
                          signedIn().journal(0);
                      } else {
                          signedIn().readSnapshot();
                      }
                  }),
                  CloudError("unexpected", 200))
            << c.name;
    }
    // An empty snapshot is a real one and differs from nullopt, which stands for none. The read
    // also shows that the faults of the loop no longer act.
    EXPECT_EQ(signedIn().readSnapshot(), (JournalSnapshot{1, 1, ""})); // empty body, both headers
}

TEST_F(DataEndpoints, EpochChangeAndJournalDay) {
    signedIn().appendJournal("a");
    // The service starts a new epoch before it answers, so the reader gets epoch 2 and the batch
    // "a" is no longer listed.
    service.addFault({.method = "GET", .path = "journal", .newEpochFirst = true});
    const JournalListing listing = signedIn().journal(0);
    EXPECT_EQ(listing.epoch, 2);
    EXPECT_TRUE(listing.entries.empty());
    EXPECT_EQ(listing.trimmedThrough, 0);

    signedIn().appendJournal("b");
    signedIn().writeSnapshot(2, 2, {1}, "s");
    signedIn().appendJournal("c");
    const auto day = today();
    const JournalDay journalDay = signedIn().journalDay(day);
    EXPECT_EQ(journalDay.day, day);
    EXPECT_EQ(journalDay.snapshot, (JournalSnapshot{2, 2, "s"}));
    ASSERT_EQ(journalDay.batches.size(), 1u);
    // The day's answer pairs the snapshot with what came after it: "b" was appended before the
    // snapshot and is not repeated as a batch.
    EXPECT_EQ(journalDay.batches[0].data, "c");
}

TEST_F(DataEndpoints, CloudJournalPassesFailuresUnchanged) {
    service.addFault({.path = "journal", .status = 429, .code = "rate_limited", .retryAfter = "7"});
    CloudJournal journal(signedIn());
    // Code, status and the retry delay, read from text into the number 7, arrive through the
    // journal wrapper just as the client raised them.
    EXPECT_EQ(cloudFailure([&] { journal.list(0); }), CloudError("rate_limited", 429, 7));
}

TEST_F(DataEndpoints, SharesCreateListAndWithdraw) {
    const SharedLink link = signedIn().createShare("thing-1", "Bea");
    EXPECT_EQ(link.thingId, "thing-1");
    EXPECT_EQ(signedIn().shares(), std::vector<SharedLink>{link});
    service.addCompletion(email, R"({"id":"c1","thingId":"thing-1","day":"2024-05-01",
                                     "doneBy":"Bea","recordedAt":"2024-05-01T10:00:00Z"})");
    // The number tells the service how far the caller has read. Position 0 leaves the completion
    // added above unseen, so the deletion is refused; position 1 covers it, and the next call
    // succeeds.
    EXPECT_EQ(cloudFailure([&] { signedIn().deleteShare(link.id, 0); }),
              CloudError("share_has_news", 409));
    EXPECT_EQ(last().target, "/api/v1/shares/" + link.id + "?after=0");
    signedIn().deleteShare(link.id, 1);
    EXPECT_TRUE(signedIn().shares().empty());
    // Withdrawing the same share twice is an error, not a silent success.
    EXPECT_EQ(cloudFailure([&] { signedIn().deleteShare(link.id, 1); }),
              CloudError("share_not_found", 404));

    // Only the status is altered: 200 is not accepted for a creation, even though the body is
    // unchanged.
    service.addFault({.path = "shares", .tamper = [](ServiceAnswer& a) { a.status = 200; }});
    EXPECT_EQ(cloudFailure([&] { signedIn().createShare("thing-2", "Bea"); }),
              CloudError("unexpected", 200));
}

TEST_F(DataEndpoints, ShareNewsWithADayThatDoesNotExistIsUnreadable) {
    const struct {
        const char* day;
        const char* why;
    } cases[] = {
        {R"("2025-02-30")", "a day the month lacks"},
        {R"("2025-13-01")", "month 13"},
        {R"("2025-2-3")", "not the date form"},
        {"20250203", "a number"},
    };
    // Each bad completion stays in the service, so reading must start past the ones already
    // tested; otherwise an earlier entry could cause the failure.
    std::int64_t position = 0;
    for (const auto& c : cases) {
        // The day brings its own quotes from the table, which lets the last case insert a bare
        // number.
        service.addCompletion(email, std::string(R"({"id":"c1","thingId":"t1","day":)") + c.day +
                                         R"(,"doneBy":"Bea","recordedAt":"2025-03-01T10:00:00Z"})");
        EXPECT_EQ(cloudFailure([&] { signedIn().shareNews(position); }),
                  CloudError("unexpected", 200))
            << c.why;
        ++position;
    }
}

TEST(Base64Reading, IsStrict) {
    EXPECT_EQ(base64Encoded("ab"), "YWI=");
    EXPECT_EQ(base64Decoded("YWI="), "ab");
    // Empty text is valid and gives empty data, so callers must tell it apart from nullopt.
    EXPECT_EQ(base64Decoded(""), "");
    // The list covers missing, misplaced and repeated padding, blanks, line ends and the URL
    // alphabet. "YWJ=" looks well formed, but J has value 9, binary 001001, and its last two bits
    // are unused and must be zero; I, with value 8, meets that.
    for (const char* bad : {"YWI", "YW=I", "YWJ=", "YQ==YQ==", "Y===", "YW I", "YWI-", "YWI=\n"}) {
        EXPECT_EQ(base64Decoded(bad), std::nullopt) << bad;
    }
}

TEST(JournalLimitsJSON, BothLimitsAreRequired) {
    EXPECT_EQ(
        JSONValue::parse(R"({"maxBatchBytes": 1, "maxSnapshotBytes": 2})").decoded<JournalLimits>(),
        (JournalLimits{1, 2}));
    // Neither a default nor the other limit stands in for a missing one.
    EXPECT_THROW(JSONValue::parse(R"({"maxBatchBytes": 1})").decoded<JournalLimits>(),
                 JSONDecodingError);
}

} // namespace
} // namespace norvalle
