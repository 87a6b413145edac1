#pragma once

#include "app/sync/SyncTiming.hpp"

#include <QString>
#include <optional>
#include <string>

// The rules of the account wizard's fields, apart from any widget: the e-mail test and
// the address sent, the sign-in code sent, the filter of the e-mailed code, the password
// length, and the line breaks a single-line field never keeps.
namespace norvalle::WizardFields {

// Blanks and tabs (white space other than line breaks) removed at both ends.
QString trimmedEmail(const QString& typed);
// The trimmed text split at every "@", empty pieces dropped: exactly two pieces, the
// second holding a ".".
bool isValidEmail(const QString& typed);

// The eight symbols to send for a typed sign-in code (separators and white space
// dropped, upper-cased); none when the text is no code.
std::optional<std::string> signinCodeToSend(const QString& typed);

// What the e-mailed code's field keeps of a typed or pasted text: its ASCII digits, at
// most six of them.
QString filteredSignupCode(const QString& typed);
inline constexpr int signupCodeLength = 6;

// The length a user sees: grapheme clusters, a flag of two code points being one.
int graphemeCount(const QString& text);
// A new password's length lies within the service's limits, both ends included.
bool isAcceptableNewPassword(const QString& password, const CloudLimits& limits);

// The text with its line breaks dropped, as a single-line field keeps a pasted text.
QString withoutLineBreaks(const QString& text);

} // namespace norvalle::WizardFields
