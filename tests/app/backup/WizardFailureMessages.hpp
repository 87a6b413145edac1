/*
 * Turns the code of a failed request into the English or other text the wizard shows, taken from
 * the given phrases. The code and whether the wizard is at its sign-in code step choose the key,
 * and the limits fill in minutes or password lengths.
 */
#pragma once

// A stand-in for the backup tab's failure messages, which the wizard is given: the
// service codes the wizard meets, each with its key and the limits it names.

#include "app/presentation/Phrases.hpp"
#include "app/sync/SyncTiming.hpp"
#include "core/cloud/CloudError.hpp"

#include <QString>
#include <map>
#include <string>

namespace norvalle {

inline QString wizardFailureMessage(const Phrases& phrases, const CloudLimits& limits,
                                    const CloudError& failure, bool signinCodeStep) {
    const std::string& code = failure.code();
    const std::string minutes = std::to_string(limits.codeTtlMinutes);
    std::string text;
    // The sign-in step is tested first because it has its own words for a wrong or expired code;
    // the general code_expired branch below would otherwise take the second.
    if (signinCodeStep && code == "code_invalid")
        text = phrases.text("backup.signin.errorInvalid");
    else if (signinCodeStep && code == "code_expired")
        text = phrases.sentence("backup.signin.errorExpired", {minutes});
    else if (code == "code_expired")
        text = phrases.sentence("backup.error.codeExpired", {minutes});
    else if (code == "password_invalid")
        text = phrases.sentence(
            "backup.error.passwordInvalid",
            {std::to_string(limits.passwordMinLength), std::to_string(limits.passwordMaxLength)});
    else {
        // These texts need no numbers. A code_invalid from outside the sign-in step ends up here,
        // and a code not in the table gets the general server message, so the text is never left
        // unset.
        static const std::map<std::string, std::string> keys{
            {"code_invalid", "backup.error.codeInvalid"},
            {"code_attempts_exceeded", "backup.error.codeAttempts"},
            {"credentials_invalid", "backup.error.credentialsInvalid"},
            {"account_exists", "backup.error.accountExists"},
            {"signup_invalid", "backup.error.signupInvalid"},
            {"bad_request", "backup.error.badAddress"},
            {"rate_limited", "backup.error.rateLimited"},
            {"network", "backup.error.network"}};
        const auto key = keys.find(code);
        text = phrases.text(key != keys.end() ? key->second : "backup.error.server");
    }
    return QString::fromStdString(text);
}

} // namespace norvalle
