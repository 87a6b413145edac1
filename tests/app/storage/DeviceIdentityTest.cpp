/*
 * Tests how a computer gets its device identifier and when it keeps it. Each case puts a machine
 * file and stored defaults into some state, calls resolve, then checks both the result and what
 * was written back. The stored fingerprint ties the identifier to one machine: a different one
 * means a new identifier, while a missing or unreadable one does not. The remaining cases cover
 * the fingerprint, the identifier's form and the computer name.
 */
#include "app/storage/DeviceIdentity.hpp"

#include "app/storage/JSONFileDefaults.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/MemoryDefaults.hpp"
#include "tests/support/TempFolder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace norvalle {
namespace {

using DeviceIdentity::resolve;

class DeviceIdentityTest : public ::testing::Test {
protected:
    TempFolder temp;
    MemoryDefaults defaults;
    // Declared after temp because its initializer uses it; no file exists here until onMachine
    // writes one.
    std::filesystem::path machineId = temp / "machine-id";

    // A second call puts another id at the same path, which stands for the same defaults being
    // started on another machine.
    void onMachine(const std::string& id) { writeFile(machineId, id + "\n"); }
};

TEST_F(DeviceIdentityTest, FingerprintIsStableSixteenHexDigits) {
    onMachine("0123456789abcdef0123456789abcdef");
    auto fingerprint = DeviceIdentity::machineFingerprint(machineId);
    // The first 8 bytes of SHA-256("norvalle:" + id): stored books' machines compare with it.
    EXPECT_EQ(fingerprint, "64c49ef499ecdf3a");
    EXPECT_EQ(DeviceIdentity::machineFingerprint(machineId), fingerprint);
    onMachine("fedcba9876543210fedcba9876543210");
    EXPECT_NE(DeviceIdentity::machineFingerprint(machineId), fingerprint);
    // No file gives no fingerprint, not a hash of empty text that would be equal on all such
    // machines.
    EXPECT_EQ(DeviceIdentity::machineFingerprint(temp / "missing"), std::nullopt);
}

TEST_F(DeviceIdentityTest, NewIdentifiersHaveTheDeviceForm) {
    auto a = DeviceIdentity::newDeviceId();
    EXPECT_TRUE(DeviceIdentity::isDeviceId(a)) << a;
    EXPECT_NE(a, DeviceIdentity::newDeviceId());
    // One broken rule each: upper case, seven digits, nine digits, another prefix, path
    // characters, and g, which is no hex digit.
    for (auto bad : {"mac-3F2A9C01", "mac-3f2a9c0", "mac-3f2a9c011", "pc-3f2a9c01", "mac-../../x",
                     "mac-3f2a9c0g"})
        EXPECT_FALSE(DeviceIdentity::isDeviceId(bad)) << bad;
}

TEST_F(DeviceIdentityTest, FirstStartStoresIdentifierAndFingerprint) {
    onMachine("aaaa");
    auto resolved = resolve(defaults, machineId);
    EXPECT_TRUE(DeviceIdentity::isDeviceId(resolved.deviceId));
    EXPECT_EQ(resolved.replacedDeviceId, std::nullopt);
    EXPECT_EQ(defaults.string("deviceId"), resolved.deviceId);
    EXPECT_EQ(defaults.string("deviceMachine"), DeviceIdentity::machineFingerprint(machineId));
    EXPECT_EQ(defaults.flushedWrites, defaults.writes) << "on disk before anything knows it";

    // Reset so that only the second resolve is counted: with a matching fingerprint it writes
    // nothing.
    defaults.writes = 0;
    EXPECT_EQ(resolve(defaults, machineId), resolved);
    EXPECT_EQ(defaults.writes, 0);
}

TEST_F(DeviceIdentityTest, AnotherMachineReplacesTheIdentifier) {
    onMachine("aaaa");
    auto first = resolve(defaults, machineId);
    onMachine("bbbb");
    auto second = resolve(defaults, machineId);
    EXPECT_NE(second.deviceId, first.deviceId);
    EXPECT_EQ(second.replacedDeviceId, first.deviceId);
    // Were the old fingerprint left in place, the next start would see a mismatch again and
    // replace the new identifier too.
    EXPECT_EQ(defaults.string("deviceMachine"), DeviceIdentity::machineFingerprint(machineId));
    EXPECT_EQ(defaults.flushedWrites, defaults.writes);
}

TEST_F(DeviceIdentityTest, StoredIdentifierWithoutFingerprintIsKept) {
    defaults.setString("deviceId", "mac-0000abcd");
    onMachine("aaaa");
    EXPECT_EQ(resolve(defaults, machineId), (DeviceIdentity::Resolved{"mac-0000abcd", {}}));
    EXPECT_EQ(defaults.string("deviceMachine"), DeviceIdentity::machineFingerprint(machineId));
}

TEST_F(DeviceIdentityTest, UnreadableMachineKeepsTheStoredIdentifier) {
    defaults.setString("deviceId", "mac-0000abcd");
    defaults.setString("deviceMachine", "0123456789abcdef");
    EXPECT_EQ(resolve(defaults, temp / "missing"), (DeviceIdentity::Resolved{"mac-0000abcd", {}}));

    MemoryDefaults empty;
    // A fingerprint without an identifier belongs to nothing. Left beside the new identifier, it
    // could differ from this machine's once that reads, and the new identifier would be replaced;
    // so it is removed.
    empty.setString("deviceMachine", "0123456789abcdef");
    auto made = resolve(empty, temp / "missing");
    EXPECT_TRUE(DeviceIdentity::isDeviceId(made.deviceId));
    EXPECT_EQ(empty.string("deviceMachine"), std::nullopt);
}

// Neither waits for a writer nor reads without end.
TEST_F(DeviceIdentityTest, MachineFilesThatAreNoSmallFilesAreNotRead) {
    defaults.setString("deviceId", "mac-0000abcd");
    defaults.setString("deviceMachine", "0123456789abcdef");
    // Opening a FIFO for reading normally blocks until a writer comes, so a plain open would hang
    // here.
    ASSERT_EQ(::mkfifo(machineId.c_str(), 0600), 0);
    auto info = temp / "machine-info";
    // The link's target counts, not the link: /dev/zero never reaches an end.
    std::filesystem::create_symlink("/dev/zero", info);
    DiagnosticLines diagnostics;
    EXPECT_EQ(resolve(defaults, machineId), (DeviceIdentity::Resolved{"mac-0000abcd", {}}));
    EXPECT_FALSE(DeviceIdentity::computerName(info).empty()); // the host name
    EXPECT_THAT(
        diagnostics.lines,
        ::testing::ElementsAre(
            "DeviceIdentity: " + machineId.string() + " is not read: it is not a regular file",
            "DeviceIdentity: " + info.string() + " is not read: it is not a regular file"));
}

// The identifier made then is not written over values that may still be recovered.
TEST_F(DeviceIdentityTest, DefaultsThatDidNotReadAreNotRewritten) {
    onMachine("aaaa");
    auto file = temp / "defaults.json";
    const std::string cut = R"({"deviceId":"mac-0000abcd","agenda.main":"ca)";
    writeFile(file, cut);
    DiagnosticLines diagnostics;
    JSONFileDefaults damaged(file);
    // The id the cut file still names is kept: the account sees the same device.
    auto resolved = resolve(damaged, machineId);
    EXPECT_EQ(resolved.deviceId, "mac-0000abcd");
    EXPECT_EQ(readFile(file), cut);

    // Cut the same way but naming no identifier: a new one is made and returned, and the file
    // still stays as it was.
    const std::string nameless = R"({"agenda.main":"ca)";
    writeFile(file, nameless);
    JSONFileDefaults withoutId(file);
    EXPECT_TRUE(DeviceIdentity::isDeviceId(resolve(withoutId, machineId).deviceId));
    EXPECT_EQ(readFile(file), nameless);
    EXPECT_THAT(diagnostics.lines, ::testing::Contains(::testing::StartsWith("DeviceIdentity: ")));

    defaults.failedRead = true;
    resolve(defaults, machineId);
    EXPECT_EQ(defaults.writes, 0);
}

TEST_F(DeviceIdentityTest, StoredIdentifierOfAnotherFormIsNeverUsed) {
    onMachine("aaaa");
    defaults.setString("deviceId", "../../etc/passwd");
    // The fingerprint differs as well, yet the malformed value is not reported as a replaced
    // identifier.
    defaults.setString("deviceMachine", "0123456789abcdef");
    auto resolved = resolve(defaults, machineId);
    EXPECT_TRUE(DeviceIdentity::isDeviceId(resolved.deviceId));
    EXPECT_EQ(resolved.replacedDeviceId, std::nullopt);
}

TEST_F(DeviceIdentityTest, ComputerNamePrefersThePrettyNameAndKeeps64Characters) {
    auto info = temp / "machine-info";
    writeFile(info, "CHASSIS=laptop\nPRETTY_HOSTNAME=\"Anne's Laptop\"\n");
    EXPECT_EQ(DeviceIdentity::computerName(info), "Anne's Laptop");

    std::string longName;
    for (int i = 0; i < 70; ++i)
        longName += "e\xCC\x81"; // one character of two scalars
    writeFile(info, "PRETTY_HOSTNAME=" + longName + "\n");
    auto cut = DeviceIdentity::computerName(info);
    // Each character takes 3 bytes, one for the e and two for the accent, so 64 of the 70 are 192
    // bytes. Counting scalars would stop after 32 characters, and counting bytes would split the
    // 22nd.
    EXPECT_EQ(cut, longName.substr(0, 64 * 3));

    EXPECT_FALSE(DeviceIdentity::computerName(temp / "missing").empty()); // the host name
}

} // namespace
} // namespace norvalle
