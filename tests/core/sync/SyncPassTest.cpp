/*
 * Checks one device's sync pass against an in-memory file store that logs the calls made. A pass
 * lists the files, reads those whose tag differs from the memory, merges them, writes the own file
 * if its content would change, and deletes merged files of removed devices. The report's state and
 * memory feed the next pass, so several tests run twice and compare the call log. The before hook
 * runs ahead of an operation, which lets a test fail it, replace files or request a stop.
 */
#include "core/sync/SyncPass.hpp"

#include "core/cloud/CloudError.hpp"
#include "core/cloud/PassCancelled.hpp"
#include "core/merge/Merge.hpp"
#include "tests/core/merge/DeviceFiles.hpp"
#include "tests/support/cloud/MemoryFiles.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace mergeFixtures;
using Calls = std::vector<std::string>;

constexpr const char* self = "mac-0000aaaa";
constexpr const char* other = "mac-0000bbbb";
constexpr const char* third = "mac-0000cccc";
constexpr const char* now = "2025-03-14T10:00:00.000Z";
const std::string ownName = "devices/mac-0000aaaa.bin";
const std::string otherName = "devices/mac-0000bbbb.bin";
const std::string thirdName = "devices/mac-0000cccc.bin";

class SyncPassTest : public ::testing::Test {
protected:
    SyncReport run(const GlobalState& state, const SyncMemory& memory) {
        files.calls.clear();
        return SyncPass(files, self).run(state, memory, now);
    }

    // The state stored in a file, read back.
    GlobalState stored(const std::string& name) {
        // Decodes through the pass's own reader; std::get throws if that returned a skip, so an
        // unusable file fails the test.
        auto outcome = SyncPass::readDeviceFile(files.files.at(name).data, name);
        return std::get<DeviceFile>(outcome).state;
    }

    testing::MemoryFiles files;
    GlobalState mine = contactState("a", t1, self);
};

TEST_F(SyncPassTest, FirstPassWritesTheOwnFileWithoutConditionThenRestsWhenNothingChanged) {
    SyncReport first = run(mine, SyncMemory::empty());
    // The star in the logged write stands for no tag; a conditional write logs the tag it expects.
    EXPECT_EQ(files.calls, (Calls{"list", "write " + ownName + " *"}));
    EXPECT_TRUE(first.wrote);
    EXPECT_EQ(first.state, Merge::merge({mine}));
    EXPECT_EQ(stored(ownName), first.state);
    EXPECT_EQ(first.memory.ownEtag, files.files.at(ownName).etag);
    EXPECT_EQ(first.memory.writtenDigest, SyncPass::stateDigest(first.state));

    // The listed tag matches ownEtag and the digest of the state matches writtenDigest, so the
    // pass ends after the listing.
    SyncReport second = run(first.state, first.memory);
    EXPECT_EQ(files.calls, (Calls{"list"}));
    EXPECT_FALSE(second.wrote);
    EXPECT_EQ(second.memory, first.memory);
    EXPECT_TRUE(second.read.empty());
    EXPECT_TRUE(second.removed.empty());
    EXPECT_TRUE(second.skipped.empty());
}

TEST_F(SyncPassTest, ChangedFilesOfOtherDevicesAreReadOnceAndMerged) {
    SyncReport first = run(mine, SyncMemory::empty());
    const std::string tag = files.put(otherName, deviceFile(other, contactState("b")));
    files.serverDate = std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));

    SyncReport second = run(first.state, first.memory);
    // The write names the tag from the first pass, which is still current because just the other
    // device's file changed.
    EXPECT_EQ(files.calls, (Calls{"list", "read " + otherName,
                                  "write " + ownName + " " + *first.memory.ownEtag}));
    EXPECT_EQ(second.read, (Calls{otherName}));
    EXPECT_EQ(second.state, Merge::merge({mine, contactState("b")}));
    EXPECT_EQ(second.memory.merged, (std::map<std::string, std::string>{{otherName, tag}}));
    EXPECT_EQ(second.serverDate, files.serverDate);
    EXPECT_EQ(stored(ownName), second.state);

    // The tag of the other file is now in merged, so this pass does not read it again.
    run(second.state, second.memory);
    EXPECT_EQ(files.calls, (Calls{"list"}));
}

TEST_F(SyncPassTest, FilesThatCannotBeUsedAreSkippedAndReadAgainByTheNextPass) {
    files.put(otherName, deviceFile(other, contactState("b"), 2));
    SyncReport first = run(mine, SyncMemory::empty());
    EXPECT_EQ(first.skipped.at(otherName), SyncSkip::newerFormat(2));
    EXPECT_FALSE(first.state.contacts.contains("b"));
    // The tag of a skipped file is not remembered, so that the file is tried again even if it has
    // not changed.
    EXPECT_FALSE(first.memory.merged.contains(otherName));

    SyncReport second = run(first.state, first.memory);
    EXPECT_EQ(files.calls, (Calls{"list", "read " + otherName}));
    EXPECT_EQ(second.skipped.at(otherName), SyncSkip::newerFormat(2));
}

TEST_F(SyncPassTest, AnUnusableOwnFileIsReplacedUnderTheTagItsReadReturned) {
    SyncReport first = run(mine, SyncMemory::empty());
    const std::string tag = files.put(ownName, deviceFile(self, mine, 3));

    SyncReport second = run(first.state, first.memory);
    EXPECT_EQ(second.skipped.at(ownName), SyncSkip::newerFormat(3));
    // The replacement changed the tag, so the one in first.memory is out of date and a write under
    // it would lose.
    EXPECT_EQ(files.calls.back(), "write " + ownName + " " + tag);
    EXPECT_TRUE(second.wrote);
    EXPECT_EQ(stored(ownName), second.state);
}

TEST_F(SyncPassTest, AnOwnFileReplacedWithTheSameStateIsTakenOverWithoutWriting) {
    SyncReport first = run(mine, SyncMemory::empty());
    // New tag, same state: the digest of the content read equals the remembered one, so the pass
    // adopts the tag and leaves the file alone.
    const std::string tag = files.put(ownName, deviceFile(self, first.state));

    SyncReport second = run(first.state, first.memory);
    EXPECT_EQ(files.calls, (Calls{"list", "read " + ownName}));
    EXPECT_FALSE(second.wrote);
    EXPECT_EQ(second.read, (Calls{ownName}));
    EXPECT_EQ(second.memory.ownEtag, tag);
    EXPECT_EQ(second.memory.writtenDigest, first.memory.writtenDigest);
}

TEST_F(SyncPassTest, AnOwnFileMissingFromTheListingIsWrittenAgainWithoutCondition) {
    SyncReport first = run(mine, SyncMemory::empty());
    // The state and its digest stay as they were, so the missing listing entry alone causes the
    // write.
    files.files.clear();
    SyncReport second = run(first.state, first.memory);
    EXPECT_EQ(files.calls, (Calls{"list", "write " + ownName + " *"}));
    EXPECT_TRUE(second.wrote);
}

// Another writer replaces the own file (with a new record) just before each of the
// first `losses` writes, so those writes lose the race on the tag.
struct RaceCase {
    int losses;
    bool succeeds;
};

// WithParamInterface adds the parameter to a fixture that already derives from ::testing::Test;
// TestWithParam would bring in that base a second time.
class SyncPassRaceTest : public SyncPassTest, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(SyncPassRaceTest, ALostRaceMergesAgainAtMostThreeTimes) {
    SyncReport first = run(mine, SyncMemory::empty());
    int writes = 0;
    files.before = [&](const std::string& operation, const std::string&) {
        // The count goes up with each write attempt, as && skips the increment for other
        // operations. With losses at 2, writes 1 and 2 find a changed tag and write 3 goes
        // through.
        if (operation == "write" && writes++ < GetParam().losses) {
            const std::string id = "r" + std::to_string(writes);
            files.put(ownName, deviceFile(self, contactState(id, t2, third)));
        }
    };
    GlobalState changed = first.state;
    // Gives the pass something to write; with first.state unchanged it would stop after listing
    // and not reach the race.
    changed.contacts.insert_or_assign("c", contact("c", "Name c", t3, self));
    if (!GetParam().succeeds) {
        try {
            run(changed, first.memory);
            FAIL() << "the pass did not fail";
        } catch (const CloudError& error) {
            EXPECT_EQ(error.code(), "etag_mismatch");
        }
        EXPECT_EQ(writes, 3);
        return;
    }
    SyncReport report = run(changed, first.memory);
    EXPECT_TRUE(report.wrote);
    // Each lost race starts over from a new listing: two losses make three.
    EXPECT_EQ(std::count(files.calls.begin(), files.calls.end(), "list"), GetParam().losses + 1);
    // With two losses the second replacement no longer holds r1, so r1 is present because each
    // attempt goes on from the state merged so far.
    for (int loss = 1; loss <= GetParam().losses; ++loss) {
        EXPECT_TRUE(report.state.contacts.contains("r" + std::to_string(loss))) << loss;
    }
    EXPECT_TRUE(report.state.contacts.contains("c"));
    EXPECT_EQ(stored(ownName), report.state);
    EXPECT_EQ(report.memory.ownEtag, files.files.at(ownName).etag);
}

INSTANTIATE_TEST_SUITE_P(Races, SyncPassRaceTest,
                         ::testing::Values(RaceCase{1, true}, RaceCase{2, true},
                                           RaceCase{3, false}));

TEST_F(SyncPassTest, AFileSkippedBeforeALostRaceLeavesTheSkipsWhenItReadsAgain) {
    files.put(otherName, "not a document");
    bool raced = false;
    files.before = [&](const std::string& operation, const std::string&) {
        if (operation == "write" && !raced) {
            raced = true;
            // The first write expects that no own file exists, so creating one here makes it lose.
            // The second attempt lists again and reads both files, and by then the other one is
            // usable.
            files.put(ownName, deviceFile(self, mine));
            files.put(otherName, deviceFile(other, contactState("b")));
        }
    };
    SyncReport report = run(mine, SyncMemory::empty());
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_TRUE(report.state.contacts.contains("b"));
    EXPECT_EQ(report.read, (Calls{ownName, otherName}));
}

TEST_F(SyncPassTest, MergedFilesOfRemovedDevicesAreDeletedUnderTheirTags) {
    const std::string otherTag = files.put(otherName, deviceFile(other, contactState("b")));
    // Merges the other file while its device still belongs to the account, so its tag is in the
    // memory before the removal.
    SyncReport first = run(mine, SyncMemory::empty());
    files.files.at(otherName).deviceRemoved = true;
    const std::string thirdTag =
        files.put(thirdName, deviceFile(third, contactState("c", t1, third)), true);

    // The third file is new to this pass and has to be merged before it may go; the other one is
    // deleted without another read.
    SyncReport second = run(first.state, first.memory);
    EXPECT_EQ(second.read, (Calls{thirdName}));
    EXPECT_TRUE(second.state.contacts.contains("c"));
    EXPECT_EQ(second.removed, (Calls{otherName, thirdName}));
    // The deletions are the last calls, after the write that puts c into the own file, so c is
    // stored elsewhere before its file goes.
    EXPECT_EQ(files.calls.at(files.calls.size() - 2), "remove " + otherName + " " + otherTag);
    EXPECT_EQ(files.calls.back(), "remove " + thirdName + " " + thirdTag);
    EXPECT_TRUE(second.memory.merged.empty());
    EXPECT_EQ(files.files.size(), 1U);
}

TEST_F(SyncPassTest, AFailedDeletionIsLeftForALaterPass) {
    const std::string tag = files.put(otherName, deviceFile(other, contactState("b")), true);
    // Unlike a failing list, read or write, a failing remove does not end the pass.
    files.before = [](const std::string& operation, const std::string&) {
        if (operation == "remove") {
            throw CloudError("network", 0);
        }
    };
    SyncReport report = run(mine, SyncMemory::empty());
    EXPECT_TRUE(report.removed.empty());
    // The kept tag marks the file as merged, so a later pass can delete it without reading it
    // again.
    EXPECT_EQ(report.memory.merged.at(otherName), tag);
    EXPECT_TRUE(report.wrote);
}

TEST_F(SyncPassTest, NamesNoLongerListedLeaveTheMemory) {
    SyncMemory memory;
    memory.merged = {{otherName, "\"gone\""}};
    SyncReport report = run(mine, memory);
    EXPECT_TRUE(report.memory.merged.empty());
}

TEST_F(SyncPassTest, StorageFailuresEndThePass) {
    files.put(otherName, deviceFile(other, contactState("b")));
    // The rounds share one store; as none of them writes the own file, each begins as a first
    // pass.
    for (const char* failing : {"list", "read", "write"}) {
        files.before = [&](const std::string& operation, const std::string&) {
            if (operation == failing) {
                throw CloudError("unexpected", 500);
            }
        };
        EXPECT_THROW(run(mine, SyncMemory::empty()), CloudError) << failing;
        EXPECT_FALSE(files.files.contains(ownName)) << failing;
    }
}

TEST_F(SyncPassTest, CancellationStopsBetweenCalls) {
    std::stop_source stop;
    // The stop is requested ahead of the listing, which is still logged; the pass ends before its
    // next call, which would be the write.
    files.before = [&](const std::string&, const std::string&) { stop.request_stop(); };
    EXPECT_THROW(SyncPass(files, self).run(mine, SyncMemory::empty(), now, stop.get_token()),
                 PassCancelled);
    EXPECT_EQ(files.calls, (Calls{"list"}));
}

TEST(SyncPassReadTest, StoredFilesAreCheckedBeforeUse) {
    const GlobalState state = contactState("b");
    JSONValue noState = toJSON(DeviceFile::make(other, now, state));
    noState.erase("state");
    JSONValue noDevice = toJSON(DeviceFile::make(other, now, state));
    noDevice.erase("deviceId");
    struct Case {
        const char* what;
        std::string data;
        SyncSkip skip;
    };
    // unreadable covers bytes that do not unpack to a JSON object, undecodable an object whose
    // fields are missing or name another format or device. The device is checked against the file
    // name, so a sound file of the third device fails under the other's name.
    const std::vector<Case> cases = {
        {"not compressed", "plain bytes", SyncSkip::unreadable()},
        {"not an object", DeviceFileCodec::encode("[1]"), SyncSkip::unreadable()},
        {"no device", DeviceFileCodec::encode(noDevice.canonicalText()), SyncSkip::undecodable()},
        {"other format", deviceFile(other, state, 1, "norvalle.other"), SyncSkip::undecodable()},
        {"other device", deviceFile(third, state), SyncSkip::undecodable()},
        {"newer", deviceFile(other, state, 2), SyncSkip::newerFormat(2)},
        {"no state", DeviceFileCodec::encode(noState.canonicalText()), SyncSkip::undecodable()},
    };
    for (const Case& c : cases) {
        auto outcome = SyncPass::readDeviceFile(c.data, otherName);
        ASSERT_TRUE(std::holds_alternative<SyncSkip>(outcome)) << c.what;
        EXPECT_EQ(std::get<SyncSkip>(outcome), c.skip) << c.what;
    }
    // Version 0 is accepted as well as 1; the cases above refuse 2.
    for (std::int64_t version : {0, 1}) {
        auto outcome = SyncPass::readDeviceFile(deviceFile(other, state, version), otherName);
        ASSERT_TRUE(std::holds_alternative<DeviceFile>(outcome)) << version;
        EXPECT_EQ(std::get<DeviceFile>(outcome).state, state);
    }
}

TEST(SyncPassReadTest, DigestsTellStatesApart) {
    // Two equal states built separately must give one digest, since a pass compares it with the
    // one remembered from an earlier pass.
    const std::string digest = SyncPass::stateDigest(contactState("b"));
    EXPECT_EQ(digest.size(), 64U);
    EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(digest, SyncPass::stateDigest(contactState("b")));
    EXPECT_NE(digest, SyncPass::stateDigest(contactState("c")));
}

TEST(SyncMemoryTest, JSONFormLeavesOutAbsentTagsAndNeedsMerged) {
    SyncMemory memory;
    memory.merged = {{otherName, "\"t1\""}};
    EXPECT_EQ(toJSON(memory).canonicalText(),
              R"({"merged":{"devices/mac-0000bbbb.bin":"\"t1\""}})");
    memory.ownEtag = "\"t2\"";
    memory.writtenDigest = "ab";
    EXPECT_EQ(toJSON(memory).decoded<SyncMemory>(), memory);
    EXPECT_EQ(JSONValue::parse(R"({"merged":{}})").decoded<SyncMemory>(), SyncMemory::empty());
    // merged has to be present, even if empty, and its values have to be strings; the other two
    // fields may be missing.
    EXPECT_THROW(JSONValue::parse(R"({"ownEtag":"x"})").decoded<SyncMemory>(), JSONDecodingError);
    EXPECT_THROW(JSONValue::parse(R"({"merged":{"a":1}})").decoded<SyncMemory>(),
                 JSONDecodingError);
}

} // namespace
} // namespace norvalle
