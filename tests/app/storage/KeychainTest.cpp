#include "app/storage/SecretLibrary.hpp"
#include "app/storage/SecretServiceKeychain.hpp"
#include "tests/support/FakeKeychain.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <variant>

namespace norvalle {
namespace {

// The same behaviour asked of the fake and of the real Secret Service. The real one
// runs only inside a private session bus with its own keyring (see run-with-keyring.sh),
// never against the user's keyring.
class KeychainBehaviour : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            if (!std::getenv("NORVALLE_PRIVATE_KEYRING"))
                GTEST_SKIP() << "needs a private secret service";
            keychain = std::make_unique<SecretServiceKeychain>();
        } else {
            keychain = std::make_unique<FakeKeychain>();
        }
        keychain->deleteKeychainItem(account);
        keychain->deleteKeychainItem(other);
    }
    void TearDown() override {
        if (keychain) {
            keychain->deleteKeychainItem(account);
            keychain->deleteKeychainItem(other);
        }
    }

    std::unique_ptr<Keychain> keychain;
    const std::string account = "cloud.example/token";
    const std::string other = "cloud.example/code";
};

TEST_P(KeychainBehaviour, WriteReadReplaceDelete) {
    EXPECT_EQ(keychain->readKeychainItem(account), std::nullopt);
    EXPECT_TRUE(keychain->writeKeychainItem("first-token", account));
    EXPECT_EQ(keychain->readKeychainItem(account), "first-token");
    EXPECT_TRUE(keychain->writeKeychainItem("second-t\xC3\xB6ken", account));
    EXPECT_EQ(keychain->readKeychainItem(account), "second-t\xC3\xB6ken");
    keychain->deleteKeychainItem(account);
    EXPECT_EQ(keychain->readKeychainItem(account), std::nullopt);
    keychain->deleteKeychainItem(account); // deleting nothing is silent
}

TEST_P(KeychainBehaviour, AccountsAreKeptApart) {
    ASSERT_TRUE(keychain->writeKeychainItem("token", account));
    ASSERT_TRUE(keychain->writeKeychainItem("code", other));
    keychain->deleteKeychainItem(other);
    EXPECT_EQ(keychain->readKeychainItem(account), "token");
    EXPECT_EQ(keychain->readKeychainItem(other), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Keychain, KeychainBehaviour, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SecretService" : "Fake"; });

TEST(SecretServiceKeychain, WithoutAServiceNothingIsStored) {
    auto saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    std::string restore = saved ? saved : "";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    SecretServiceKeychain keychain;
    EXPECT_FALSE(keychain.writeKeychainItem("token", "nowhere/token"));
    EXPECT_EQ(keychain.readKeychainItem("nowhere/token"), std::nullopt);
    if (saved)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", restore.c_str(), 1);
    else
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

// The keyring's library is opened by name at the first keychain call: the program's name
// opens it, and a name that does not give it is refused with the reason.
TEST(SecretLibrary, OpensByTheProgramsNameAndRefusesAnotherLibraryWithItsReason) {
    EXPECT_NE(SecretLibrary::get(), nullptr);
    struct Case {
        const char* name;
        const char* reason;
    } cases[] = {
        {"libnorvalle-absent.so.0", "libnorvalle-absent.so.0"},
        {"libz.so.1", "libz.so.1 has no secret_password_lookup_binary_sync"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto opened = SecretLibrary::open(test.name);
        const auto* failure = std::get_if<std::string>(&opened);
        ASSERT_NE(failure, nullptr);
        EXPECT_NE(failure->find(test.reason), std::string::npos) << *failure;
    }
}

} // namespace
} // namespace norvalle
