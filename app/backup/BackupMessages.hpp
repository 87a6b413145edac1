#pragma once

// The only way a failed request of the cloud service or a stop of the sync driver
// becomes text: each picks a key of the translation tables and fills in its numbers.

#include "app/presentation/Phrases.hpp"
#include "app/sync/SyncEnums.hpp"
#include "app/sync/SyncTiming.hpp"
#include "core/cloud/CloudError.hpp"

#include <string>

namespace norvalle {

// The sentence for a failed request. Only the code decides it, compared exactly (a
// code differing by case or a blank is unknown); the status and the retry delay never
// change it. With `signinCode`, "code_invalid" and "code_expired" speak of a sign-in
// code. Unknown codes, "unexpected" among them, give the service's generic sentence.
// The code lifetime and the password lengths are filled in from `limits`.
std::string backupErrorMessage(const Phrases& phrases, const CloudLimits& limits,
                               const CloudError& error, bool signinCode);

// The sentence for why sync stopped on its own.
std::string syncStopMessage(const Phrases& phrases, SyncStop stop);

} // namespace norvalle
