#pragma once

#include "core/cloud/CloudError.hpp"
#include "core/journal/JournalStorage.hpp"
#include "core/records/GlobalState.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace norvalle::testing {

// A journal held in memory whose every field a test may set, with a hook before each
// call for faults and for changing the journal under the reader.
class MemoryJournal : public JournalStorage {
public:
    std::int64_t epoch = 1;
    std::int64_t head = 0;
    std::int64_t trimmedThrough = 0;
    std::set<std::int64_t> voided;
    std::vector<JournalEntry> batches;
    std::optional<JournalSnapshot> snapshot;
    // At most this many entries per listing (a partial listing).
    std::optional<std::size_t> listLimit;
    std::optional<std::chrono::system_clock::time_point> serverDate;
    // The device name appends are stored under.
    std::string appender = "mac-0000aaaa";

    // Called with the operation ("list", "append", "readSnapshot", "writeSnapshot")
    // before it runs; may throw to make the call fail, or change the journal.
    std::function<void(const std::string&)> before;

    // What the reader asked and wrote.
    std::vector<std::int64_t> listedAfter;
    std::vector<std::string> appended;
    std::int64_t snapshotReads = 0;
    std::int64_t snapshotWrites = 0;

    // Appends a batch document as another device would.
    std::int64_t add(const std::string& data, const std::string& deviceId = "mac-0000bbbb");
    // Stores a snapshot document at `seq` in the current epoch.
    void storeSnapshot(std::int64_t seq, const std::string& data);

    JournalListing list(std::int64_t after) override;
    std::int64_t append(const std::string& batch) override;
    std::optional<JournalSnapshot> readSnapshot() override;
    void writeSnapshot(std::int64_t seq, std::int64_t epoch, const std::set<std::int64_t>& skipped,
                       const std::string& data) override;

private:
    void call(const std::string& operation) {
        if (before) {
            before(operation);
        }
    }
};

// A batch or snapshot document of `state`.
std::string document(const GlobalState& state, std::int64_t version = 1,
                     const std::string& deviceId = "mac-0000bbbb");

} // namespace norvalle::testing
