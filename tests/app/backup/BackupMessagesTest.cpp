/*
 * Holds the backup's user-facing messages to their phrase keys. One table pairs each service
 * error, plus the sign-in flag where it matters, with the key and values expected from
 * backupErrorMessage; a second does the same for the stops given to syncStopMessage. Expected
 * sentences are built from the phrase tables themselves, so rewording a phrase breaks nothing
 * here, while a wrong key or value does. Codes outside the known set must end in the general
 * server sentence.
 */
#include "app/backup/BackupMessages.hpp"

#include "app/sync/CloudErrors.hpp"
#include "tests/app/backup/BackupTexts.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

namespace norvalle {
namespace {

const Phrases& english() {
    return textsIn("en").phrases();
}

TEST(BackupMessages, EachCodeGivesItsSentenceWithTheServiceLimits) {
    // The table below spells these limits out as "15", "10" and "128". Asserting them first makes
    // a changed limit stop the test here, not as a string mismatch further down.
    ASSERT_EQ(backupLimits().codeTtlMinutes, 15);
    ASSERT_EQ(backupLimits().passwordMinLength, 10);
    ASSERT_EQ(backupLimits().passwordMaxLength, 128);
    struct Case {
        const char* name;
        CloudError error;
        // Chooses between two sentences for the same code: code_invalid gives
        // backup.signin.errorInvalid when true and backup.error.codeInvalid when false. The
        // network error ignores it.
        bool signinCode;
        const char* key;
        // Values in the order the sentence takes them, so the password case must list 10 before
        // 128.
        std::vector<std::string> filled;
    } cases[] = {
        {"sign-in code not valid",
         CloudError("code_invalid", 400),
         true,
         "backup.signin.errorInvalid",
         {}},
        {"sign-up code not valid",
         CloudError("code_invalid", 400),
         false,
         "backup.error.codeInvalid",
         {}},
        {"sign-in code expired",
         CloudError("code_expired", 400),
         true,
         "backup.signin.errorExpired",
         {"15"}},
        {"sign-up code expired",
         CloudError("code_expired", 400),
         false,
         "backup.error.codeExpired",
         {"15"}},
        {"lengths, least first",
         CloudError("password_invalid", 400),
         false,
         "backup.error.passwordInvalid",
         {"10", "128"}},
        {"network, whatever the flag", CloudError::network(), true, "backup.error.network", {}},
        {"network with a status", CloudError("network", 502), false, "backup.error.network", {}},
        {"rate limited", CloudError("rate_limited", 429), false, "backup.error.rateLimited", {}},
        {"a retry delay changes nothing",
         CloudError("rate_limited", 429, 120),
         false,
         "backup.error.rateLimited",
         {}},
        {"bad address", CloudError("bad_request", 400), false, "backup.error.badAddress", {}},
        {"credentials",
         CloudError("credentials_invalid", 401),
         false,
         "backup.error.credentialsInvalid",
         {}},
        {"account exists",
         CloudError("account_exists", 409),
         false,
         "backup.error.accountExists",
         {}},
        {"sign-up gone",
         CloudError("signup_invalid", 400),
         false,
         "backup.error.signupInvalid",
         {}},
        {"attempts",
         CloudError("code_attempts_exceeded", 429),
         false,
         "backup.error.codeAttempts",
         {}},
        {"keyring unavailable", keychainUnavailable(), false, "backup.error.keychain", {}},
        {"letter case differs", CloudError("Code_invalid", 400), true, "backup.error.server", {}},
        {"trailing blank", CloudError("network ", 0), false, "backup.error.server", {}},
        {"empty code", CloudError("", 500), false, "backup.error.server", {}},
        {"unauthenticated", CloudError("unauthenticated", 401), false, "backup.error.server", {}},
        {"not a service error",
         asCloudError(std::make_exception_ptr(std::runtime_error("disk full"))),
         false,
         "backup.error.server",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message =
            backupErrorMessage(english(), backupLimits(), c.error, c.signinCode);
        // Both sides read the same table, so this proves the key and the values but not that a
        // sentence exists; the two checks after it do that.
        EXPECT_EQ(message, english().sentence(c.key, c.filled));
        EXPECT_NE(message, c.key) << "the table has the key";
        for (const std::string& number : c.filled)
            EXPECT_NE(message.find(number), std::string::npos);
    }
}

TEST(BackupMessages, EachStopHasItsSentenceInBothLanguages) {
    const std::pair<SyncStop, const char*> stops[] = {
        {SyncStop::signedOut, "backup.stopped.signedOut"},
        {SyncStop::deviceRemoved, "backup.stopped.deviceRemoved"},
        {SyncStop::newDevice, "backup.stopped.newDevice"},
        {SyncStop::accountDeleted, "backup.stopped.accountDeleted"},
    };
    for (const char* language : {"en", "fr"})
        for (const auto& [stop, key] : stops) {
            const Phrases& phrases = textsIn(language).phrases();
            EXPECT_EQ(syncStopMessage(phrases, stop), phrases.text(key));
            // Equality alone would also hold if both sides gave back the bare key, so this shows
            // that each language has a real sentence.
            EXPECT_NE(syncStopMessage(phrases, stop), key);
        }
}

} // namespace
} // namespace norvalle
