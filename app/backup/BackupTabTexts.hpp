#pragma once

// What the backup tab says and how high it would like to be, worked out from the sync
// driver's state without any widget.

#include "app/presentation/LocaleTexts.hpp"
#include "app/sync/SyncDriver.hpp"
#include "core/cloud/AccountRecords.hpp"
#include "core/journal/MassDeletion.hpp"

#include <chrono>
#include <optional>
#include <string>

namespace norvalle {

// The tab's ideal height in points: 660 on with a held mass deletion, 560 on, 310 off
// with a stop reason, 260 off.
int backupIdealHeight(const SyncDriver& cloud);

// The status line's detail at the moment `entry` (the latest redraw time): first
// backup while nothing succeeded yet (even while a pass runs), syncing, just now within
// a minute (or when the success lies ahead of `entry`), else how long ago.
std::string backupStatusDetail(const LocaleTexts& texts, const SyncDriver& cloud,
                               std::chrono::system_clock::time_point entry);

// The symbol of a device's platform text, compared exactly.
std::string deviceSymbol(const std::string& platform);

// Under a device's name: this device, when it last synced, or never.
std::string deviceDetail(const LocaleTexts& texts, const AccountDevice& device,
                         std::chrono::system_clock::time_point now);

// The held deletion in words: "3 things and 1 contact"; empty when it counts nothing.
std::string massDeletionPhrase(const LocaleTexts& texts, const MassDeletion::Summary& summary);

// The sentence of the account's scheduled deletion with its day in the zone
// `timeZoneId`; none when the saved time does not read as an internet date-time.
std::optional<std::string> scheduledDeletionText(const LocaleTexts& texts,
                                                 const std::string& deletionScheduledAt,
                                                 const std::string& timeZoneId);

} // namespace norvalle
