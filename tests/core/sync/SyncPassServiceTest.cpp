/*
 * Runs the sync passes of two devices against the test service, with rejected writes injected. One
 * device writes its file, the other reads and merges it, and each later pass goes on from the
 * state and memory that the device's previous report returned.
 */
#include "core/cloud/CloudFiles.hpp"
#include "core/merge/Merge.hpp"
#include "core/sync/SyncPass.hpp"
#include "tests/core/merge/DeviceFiles.hpp"
#include "tests/support/cloud/TestCloudService.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace mergeFixtures;

constexpr const char* accountEmail = "ada@example.org";
constexpr const char* passTime = "2025-03-14T10:00:00.000Z";

// Two devices of one account meet through the service's files.
TEST(SyncPassServiceTest, TwoDevicesConvergeThroughTheServiceDespiteLostRaces) {
    testing::TestCloudService service;
    service.addAccount(accountEmail, "correct horse battery");
    CloudFiles first(service.client(service.signIn(accountEmail, "mac-0000aaaa")));
    CloudFiles second(service.client(service.signIn(accountEmail, "mac-0000bbbb")));

    SyncReport a = SyncPass(first, "mac-0000aaaa")
                       .run(contactState("a", t1, "mac-0000aaaa"), SyncMemory::empty(), passTime);
    // Both injected rejections fall on second's writes; its third attempt goes through.
    service.addFault(
        {.method = "PUT", .path = "files/*", .times = 2, .status = 412, .code = "etag_mismatch"});
    SyncReport b = SyncPass(second, "mac-0000bbbb")
                       .run(contactState("b", t1, "mac-0000bbbb"), SyncMemory::empty(), passTime);
    EXPECT_TRUE(b.wrote);
    EXPECT_EQ(b.state, Merge::merge({contactState("b", t1, "mac-0000bbbb"),
                                     contactState("a", t1, "mac-0000aaaa")}));

    // first now reads second's file, gains b and writes again. second then reads that file, finds
    // nothing new and has no reason to write.
    a = SyncPass(first, "mac-0000aaaa").run(a.state, a.memory, passTime);
    EXPECT_EQ(a.state, b.state);
    EXPECT_TRUE(a.wrote);
    EXPECT_TRUE(a.serverDate.has_value());
    b = SyncPass(second, "mac-0000bbbb").run(b.state, b.memory, passTime);
    EXPECT_EQ(b.read, std::vector<std::string>{"devices/mac-0000aaaa.bin"});
    EXPECT_FALSE(b.wrote);

    // Three rejections use up the pass's attempts, so the error comes out. The new contact is
    // needed, because an unchanged state would not be written at all.
    service.addFault(
        {.method = "PUT", .path = "files/*", .times = 3, .status = 412, .code = "etag_mismatch"});
    GlobalState changed = b.state;
    changed.contacts.insert_or_assign("c", contact("c", "Name c", t2, "mac-0000bbbb"));
    EXPECT_THROW(SyncPass(second, "mac-0000bbbb").run(changed, b.memory, passTime), CloudError);
}

} // namespace
} // namespace norvalle
