#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/cloud/CloudClient.hpp"
#include "core/cloud/JournalRecords.hpp"
#include "core/records/GlobalState.hpp"
#include "core/sync/RestoreDayFailure.hpp"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

// The state the account had on an earlier day, read from the service's stored daily
// versions or from the journal of that day. Either reader gives nothing when the
// service holds no data for the day; a document that cannot be used fails the whole
// day with DayFailure, and a failed request passes its CloudError on unchanged.
namespace norvalle::Restore {

// Reads every listed version of the day (the device's current file or its stored
// daily copy), one request at a time, and merges them in the order listed.
std::optional<GlobalState> dayFromVersions(const CloudClient& client, const CalendarDate& day,
                                           std::stop_token cancel = {});

// Replays the journal of the day: its snapshot, then its batches in order.
std::optional<GlobalState> dayFromJournal(const CloudClient& client, const CalendarDate& day,
                                          std::int64_t readsVersion, std::stop_token cancel = {});

// The state of a journal day already fetched. Documents above readsVersion fail with
// newerFormat.
std::optional<GlobalState> dayState(const JournalDay& day, std::int64_t readsVersion);

// Each batch merged as an incoming change into the result so far, starting from the
// base or from the empty state; nothing when there is neither a base nor a batch.
std::optional<GlobalState> replay(const std::optional<GlobalState>& base,
                                  const std::vector<GlobalState>& batches);

// The merge of the states; nothing for none.
std::optional<GlobalState> merged(const std::vector<GlobalState>& states);

} // namespace norvalle::Restore
