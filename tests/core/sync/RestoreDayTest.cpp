/*
 * Rebuilds the state an account had on a chosen day from two sources: the devices' files with
 * their stored daily copies, and the journal's snapshot and batches. The fixture tests use a test
 * service whose clock is set before the writes, since the day of a write decides what a later
 * restore finds. The tests after them replay hand-made journal days without a service. A day with
 * nothing stored gives no value, while a stored document that cannot be used throws a DayFailure.
 */
#include "core/sync/RestoreDay.hpp"

#include "core/cloud/CloudFiles.hpp"
#include "core/journal/CloudJournal.hpp"
#include "core/journal/JournalBatch.hpp"
#include "core/journal/JournalPass.hpp"
#include "core/merge/Merge.hpp"
#include "core/sync/SyncPass.hpp"
#include "tests/core/merge/DeviceFiles.hpp"
#include "tests/support/cloud/TestCloudService.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace mergeFixtures;
using Clock = std::chrono::system_clock;

constexpr const char* email = "ada@example.org";
constexpr const char* deviceA = "mac-0000aaaa";
constexpr const char* deviceB = "mac-0000bbbb";
const CalendarDate day1 = CalendarDate::parse("2025-03-01");
const CalendarDate day2 = CalendarDate::parse("2025-03-02");

// Counts dayNumber from the clock's epoch, so day 1 becomes 36 hours. Noon stays well clear of
// midnight on both sides.
Clock::time_point noonOf(const CalendarDate& day) {
    return Clock::time_point(std::chrono::days(day.dayNumber) + std::chrono::hours(12));
}

// Returns the DayFailure that call throws; another exception type passes through and fails the
// test. If nothing is thrown the test is already marked failed, and the value returned then merely
// satisfies the signature.
template <class Call> Restore::DayFailure dayFailure(Call&& call) {
    try {
        call();
    } catch (const Restore::DayFailure& failure) {
        return failure;
    }
    ADD_FAILURE() << "the day did not fail";
    return Restore::DayFailure::unreadable();
}

// One account on the test service with two signed-in devices.
class RestoreDayTest : public ::testing::Test {
protected:
    void SetUp() override {
        service.addAccount(email, "correct horse battery");
        a = service.client(service.signIn(email, deviceA));
        b = service.client(service.signIn(email, deviceB));
    }

    // A device's own file as it stores it on the given day.
    void store(const CloudClient& client, const std::string& deviceId, const std::string& data,
               const CalendarDate& day) {
        service.setNow(noonOf(day));
        const std::string name = SyncPass::fileName(deviceId);
        // Stays empty for the device's first write; after that it carries the tag of the stored
        // file that the write is to replace.
        std::optional<std::string> tag;
        for (const FileEntry& file : client.listFiles().files) {
            if (file.name == name) {
                tag = file.etag;
            }
        }
        client.writeFile(name, data, tag);
    }

    // Lists the requests in the order made, so a comparison also shows which files were not asked
    // for.
    std::vector<std::string> paths() const {
        std::vector<std::string> paths;
        for (const auto& request : service.requests()) {
            paths.push_back(request.method + " " + request.path);
        }
        return paths;
    }

    testing::TestCloudService service;
    // Empty until SetUp has signed the devices in. Declared after service, they are destroyed
    // before it.
    std::optional<CloudClient> a, b;
};

// Each device keeps its own file and exchanges its changes through the journal, as a
// device of the account does day by day.
struct Device {
    std::string id;
    CloudClient client;
    GlobalState state;
    SyncMemory files;
    JournalMemory journal;

    // The journal pass runs first and the file pass continues from the state it reports, so the
    // device's own file also gets what came in by the journal. Both memories are kept for the next
    // call, which builds on what was already exchanged.
    void sync(const std::string& now) {
        CloudJournal storage(client);
        JournalReport report = JournalPass(storage, id, JournalSettings{10, 0.5, 1'000'000, 0.5},
                                           JournalLimits{1'000'000, 1'000'000}, 1)
                                   .run(state, journal, now, false);
        journal = report.memory;
        CloudFiles stored(client);
        SyncReport synced = SyncPass(stored, id).run(report.state, files, now);
        state = synced.state;
        files = synced.memory;
    }
};

TEST_F(RestoreDayTest, VersionsAndJournalOfADayGiveTheSameState) {
    Device first{deviceA, *a, contactState("a", t1, deviceA), {}, {}};
    Device second{deviceB, *b, contactState("b", t1, deviceB), {}, {}};
    service.setNow(noonOf(day1));
    first.sync("2025-03-01T12:00:00.000Z");
    second.sync("2025-03-01T12:00:00.000Z");
    // second synced after first, so its state holds both a and b and is the full state of day 1.
    const GlobalState firstDay = second.state;

    service.setNow(noonOf(day2));
    // Day 2 changes one device alone. second does not sync again, so its share of day 2 is the
    // file it stored on day 1.
    first.state.contacts.insert_or_assign("c", contact("c", "Name c", t2, deviceA));
    first.sync("2025-03-02T12:00:00.000Z");

    for (const auto& [day, contacts] : {std::pair{day1, std::vector<std::string>{"a", "b"}},
                                        std::pair{day2, std::vector<std::string>{"a", "b", "c"}}}) {
        service.clearRequests();
        const auto fromVersions = Restore::dayFromVersions(*a, day);
        // The last argument is the newest document version the reader accepts.
        const auto fromJournal = Restore::dayFromJournal(*a, day, 1);
        ASSERT_TRUE(fromVersions && fromJournal) << day.description();
        EXPECT_EQ(*fromVersions, *fromJournal) << day.description();
        std::vector<std::string> ids;
        for (const auto& [id, record] : fromVersions->contacts) {
            ids.push_back(id);
        }
        EXPECT_EQ(ids, contacts) << day.description();
    }
    EXPECT_EQ(Restore::dayFromVersions(*a, day1), firstDay);
}

// Device a's file is replaced on day 2, so its day 1 content has to come from the stored copy,
// while b's current file is still the one of day 1 and is read directly. That makes one listing
// and one read per device.
TEST_F(RestoreDayTest, VersionsComeFromTheCurrentFileOrTheStoredDailyCopy) {
    store(*a, deviceA, deviceFile(deviceA, contactState("old", t1, deviceA)), day1);
    store(*a, deviceA, deviceFile(deviceA, contactState("new", t2, deviceA)), day2);
    store(*b, deviceB, deviceFile(deviceB, contactState("b", t1, deviceB)), day1);
    service.clearRequests();

    const auto state = Restore::dayFromVersions(*a, day1);
    EXPECT_EQ(paths(),
              (std::vector<std::string>{"GET versions", "GET versions/mac-0000aaaa/2025-03-01.bin",
                                        "GET files/devices/mac-0000bbbb.bin"}));
    EXPECT_EQ(state,
              Merge::merge({contactState("old", t1, deviceA), contactState("b", t1, deviceB)}));
}

TEST_F(RestoreDayTest, ADayWithoutVersionsOrJournalIsNothing) {
    // A day without records is no failure: both sources return no value after a single request
    // each.
    EXPECT_EQ(Restore::dayFromVersions(*a, day1), std::nullopt);
    EXPECT_EQ(Restore::dayFromJournal(*a, day1, 1), std::nullopt);
    EXPECT_EQ(paths(), (std::vector<std::string>{"GET versions", "GET journal/days/2025-03-01"}));
}

TEST_F(RestoreDayTest, AnUnusableStoredCopyFailsTheWholeDay) {
    struct Case {
        const char* what;
        std::string data;
        Restore::DayFailure failure;
    };
    const GlobalState state = contactState("x", t1, deviceA);
    const std::vector<Case> cases = {
        {"other device", deviceFile(deviceB, state), Restore::DayFailure::unreadable()},
        {"newer format", deviceFile(deviceA, state, 2), Restore::DayFailure::newerFormat()},
        {"not compressed", "plain", Restore::DayFailure::unreadable()},
        {"other format", deviceFile(deviceA, state, 1, "other"), Restore::DayFailure::unreadable()},
    };
    // This file is good, and the day fails all the same: an unusable copy of one device is not
    // simply left out of the result.
    store(*b, deviceB, deviceFile(deviceB, contactState("b", t1, deviceB)), day1);
    for (const Case& c : cases) {
        store(*a, deviceA, c.data, day1);
        // The good file written on day 2 makes the bad one a past version, which is what day 1 has
        // to be read from.
        store(*a, deviceA, deviceFile(deviceA, state), day2);
        EXPECT_EQ(dayFailure([&] { Restore::dayFromVersions(*a, day1); }), c.failure) << c.what;
    }
}

TEST_F(RestoreDayTest, ACloudFailurePassesUnchangedAndDropsWhatWasRead) {
    store(*a, deviceA, deviceFile(deviceA, contactState("a", t1, deviceA)), day1);
    store(*b, deviceB, deviceFile(deviceB, contactState("b", t1, deviceB)), day1);
    // Device a's file can be read, so a state without b would be possible. The service's own error
    // has to come out instead, and not as a DayFailure.
    service.addFault({.method = "GET",
                      .path = "files/devices/mac-0000bbbb.bin",
                      .status = 503,
                      .code = "maintenance"});
    try {
        Restore::dayFromVersions(*a, day1);
        FAIL() << "the day was read";
    } catch (const CloudError& error) {
        EXPECT_EQ(error, CloudError("maintenance", 503));
    }
}

TEST_F(RestoreDayTest, VersionNamesThatWouldLeaveTheirPathSegmentAreRefused) {
    store(*a, deviceA, deviceFile(deviceA, contactState("a", t1, deviceA)), day1);
    store(*a, deviceA, deviceFile(deviceA, contactState("a", t2, deviceA)), day2);
    // The id becomes a path segment in the request for a copy, where ".." would climb to another
    // path. The single logged request shows that the id is refused before such a request is made.
    for (const char* id : {"..", "x/../../account"}) {
        service.addFault(
            {.method = "GET", .path = "versions", .tamper = [id](testing::ServiceAnswer& answer) {
                 answer.body = std::string(R"({"files":[{"deviceId":")") + id +
                               R"(","source":"version","day":"2025-03-01","size":1}]})";
             }});
        service.clearRequests();
        EXPECT_EQ(dayFailure([&] { Restore::dayFromVersions(*a, day1); }),
                  Restore::DayFailure::unreadable())
            << id;
        EXPECT_EQ(paths(), std::vector<std::string>{"GET versions"}) << id;
    }
}

// Wraps a state as device b's entry at the given place in the journal; a version above the
// reader's limit makes a document it has to refuse.
JournalEntry batch(const GlobalState& state, std::int64_t seq, std::int64_t version = 1) {
    return JournalEntry{seq, deviceB,
                        JournalBatch::write(state, deviceB, "2025-03-01T12:00:00.000Z", version)};
}

TEST(RestoreJournalDayTest, SnapshotAndBatchesReplayInOrder) {
    const GlobalState renamed = withContact(contact("a", "Renamed", t2, deviceB));
    GlobalState removed;
    removed.tombstones.insert_or_assign(Tombstone::key("contacts", "b"), Tombstone{t3, deviceB});

    JournalDay day{day1, 3, std::nullopt, {batch(contactState("a"), 1), batch(renamed, 2)}};
    // The merges are nested as the replay goes: the first batch onto an empty state, then the
    // second onto that result.
    EXPECT_EQ(Restore::dayState(day, 1),
              Merge::merge(renamed, Merge::merge(contactState("a"), GlobalState{})));

    // The snapshot holds a and b; batch 2 then deletes b and batch 3 renames a. The tombstone
    // stays in the result although its contact is gone.
    day.snapshot = JournalSnapshot{
        1, 1,
        JournalBatch::write(Merge::merge({contactState("a"), contactState("b")}), deviceA, "x", 1)};
    day.batches = {batch(removed, 2), batch(renamed, 3)};
    const auto state = Restore::dayState(day, 1);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->contacts.at("a").value.firstName, "Renamed");
    EXPECT_FALSE(state->contacts.contains("b"));
    EXPECT_TRUE(state->tombstones.contains(Tombstone::key("contacts", "b")));

    EXPECT_EQ(Restore::dayState(JournalDay{day1, 0, std::nullopt, {}}, 1), std::nullopt);
}

TEST(RestoreJournalDayTest, UnusableDocumentsFailTheDay) {
    const GlobalState state = contactState("a");
    const JournalSnapshot newer{1, 1, JournalBatch::write(state, deviceA, "x", 2)};
    struct Case {
        const char* what;
        JournalDay day;
        Restore::DayFailure failure;
    };
    // In the newer batch case the first entry is readable and the second has version 2 against a
    // limit of 1, so a good start does not save the day.
    const std::vector<Case> cases = {
        {"newer snapshot", {day1, 1, newer, {}}, Restore::DayFailure::newerFormat()},
        {"newer batch",
         {day1, 2, std::nullopt, {batch(state, 1), batch(state, 2, 2)}},
         Restore::DayFailure::newerFormat()},
        {"damaged batch",
         {day1, 1, std::nullopt, {JournalEntry{1, deviceB, "not deflate"}}},
         Restore::DayFailure::unreadable()},
        {"other format",
         {day1,
          1,
          std::nullopt,
          {JournalEntry{1, deviceB, deviceFile(deviceB, state, 1, "other")}}},
         Restore::DayFailure::unreadable()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dayFailure([&] { Restore::dayState(c.day, 1); }), c.failure) << c.what;
    }
    // A reader that accepts the newer version takes it.
    EXPECT_EQ(Restore::dayState(cases[0].day, 2), Merge::merge(state, GlobalState{}));
}

TEST(RestoreJournalDayTest, NoStatesMergeToNothing) {
    EXPECT_EQ(Restore::merged({}), std::nullopt);
    EXPECT_EQ(Restore::replay(std::nullopt, {}), std::nullopt);
    // An empty state is still a state: replaying nothing onto it returns it, unlike having no
    // state to begin with.
    EXPECT_EQ(Restore::replay(GlobalState{}, {}), GlobalState{});
}

} // namespace
} // namespace norvalle
