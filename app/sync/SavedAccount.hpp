#pragma once

// The account state that the sync driver keeps across launches in the user defaults.

#include "app/sync/SyncEnums.hpp"
#include "core/cloud/AccountRecords.hpp"
#include "core/journal/SharePass.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {

// Every field is optional. Times are written as seconds since 2001-01-01T00:00:00Z
// with a fraction, as earlier versions wrote them.
struct SavedAccount {
    using Moment = std::chrono::system_clock::time_point;

    std::optional<std::string> email;
    std::optional<std::string> vaultId; // left by an old scheme; removed at start
    std::optional<Moment> lastSuccess;
    std::optional<SyncStop> stop;
    std::optional<ShareMemory> share;
    std::optional<std::string> deletionScheduledAt;
    std::optional<std::vector<AccountDevice>> devices;
    std::optional<Moment> failingSince;
    std::optional<std::string> dismissedNotice;

    // One JSON object of the present fields.
    std::string encoded() const;
    // Any key order, unknown keys ignored. None when the text is not such an object,
    // a field has another type or the stop is none of the four texts.
    static std::optional<SavedAccount> decoded(const std::string& text);

    bool operator==(const SavedAccount&) const = default;
};

} // namespace norvalle
