/*
 * Turns an error code or a stop reason into a sentence by way of fixed tables and a switch. For an
 * error, the sign-in table is searched first when the caller asks for it, then the general table,
 * and a generic row catches the rest. The row found holds the translation key and says which
 * limits are filled into it. Nothing here keeps state, so the same input gives the same key.
 */
#include "app/backup/BackupMessages.hpp"

#include <array>
#include <string_view>
#include <vector>

namespace norvalle {

namespace {

// Which numbers of the service's limits a key is filled with, in their order.
enum class Fill { none, codeLifetime, passwordLengths };

// The views point at constants that last for the whole program, which lets the tables be
// constexpr.
struct Row {
    std::string_view code;
    std::string_view key;
    Fill fill;
};

// Both codes stand in errorRows too, under other keys; these rows win only because they are
// searched first.
constexpr std::array<Row, 2> signinCodeRows{{
    {"code_invalid", "backup.signin.errorInvalid", Fill::none},
    {"code_expired", "backup.signin.errorExpired", Fill::codeLifetime},
}};

constexpr std::array<Row, 11> errorRows{{
    {CloudError::networkCode, "backup.error.network", Fill::none},
    {"bad_request", "backup.error.badAddress", Fill::none},
    {"credentials_invalid", "backup.error.credentialsInvalid", Fill::none},
    {"password_invalid", "backup.error.passwordInvalid", Fill::passwordLengths},
    {"account_exists", "backup.error.accountExists", Fill::none},
    {"signup_invalid", "backup.error.signupInvalid", Fill::none},
    {"code_invalid", "backup.error.codeInvalid", Fill::none},
    {"code_expired", "backup.error.codeExpired", Fill::codeLifetime},
    {"code_attempts_exceeded", "backup.error.codeAttempts", Fill::none},
    {"rate_limited", "backup.error.rateLimited", Fill::none},
    // The session could not be kept in the keyring, so the device did not join.
    {"keychain_unavailable", "backup.error.keychain", Fill::none},
}};

// Kept outside errorRows, so it is reached only when no row matches.
constexpr Row serverRow{"", "backup.error.server", Fill::none};

// Gives the first row with exactly this code, or null. The pointer leads into the table itself, so
// it stays valid after the call.
template <std::size_t Size>
const Row* rowFor(const std::array<Row, Size>& rows, const std::string& code) {
    for (const Row& row : rows)
        if (row.code == code)
            return &row;
    return nullptr;
}

std::string filled(const Phrases& phrases, const CloudLimits& limits, const Row& row) {
    // The numbers go in as their decimal texts, as texts rather than locale numbers.
    switch (row.fill) {
    case Fill::none:
        return phrases.text(row.key);
    case Fill::codeLifetime:
        return phrases.sentence(row.key, {std::to_string(limits.codeTtlMinutes)});
    // The shorter length goes first, and the translations must take the two numbers in that order.
    // Limits of 8 and 64 go in as "8" and "64".
    case Fill::passwordLengths:
        return phrases.sentence(row.key, {std::to_string(limits.passwordMinLength),
                                          std::to_string(limits.passwordMaxLength)});
    }
    // Reached only by a value outside the enum; the sentence then goes out without numbers.
    return phrases.text(row.key);
}

} // namespace

std::string backupErrorMessage(const Phrases& phrases, const CloudLimits& limits,
                               const CloudError& error, bool signinCode) {
    const Row* row = signinCode ? rowFor(signinCodeRows, error.code()) : nullptr;
    // A sign-in error outside the small table still gets its own sentence: "rate_limited" misses
    // there and is found here.
    if (!row)
        row = rowFor(errorRows, error.code());
    return filled(phrases, limits, row ? *row : serverRow);
}

std::string syncStopMessage(const Phrases& phrases, SyncStop stop) {
    switch (stop) {
    case SyncStop::signedOut:
        return phrases.text("backup.stopped.signedOut");
    case SyncStop::deviceRemoved:
        return phrases.text("backup.stopped.deviceRemoved");
    case SyncStop::newDevice:
        return phrases.text("backup.stopped.newDevice");
    case SyncStop::accountDeleted:
        return phrases.text("backup.stopped.accountDeleted");
    }
    // A value outside the enum reads as signed out.
    return phrases.text("backup.stopped.signedOut");
}

} // namespace norvalle
