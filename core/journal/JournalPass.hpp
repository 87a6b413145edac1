#pragma once

#include "core/cloud/JournalRecords.hpp"
#include "core/journal/JournalReport.hpp"
#include "core/journal/JournalSettings.hpp"
#include "core/journal/JournalStorage.hpp"
#include "core/records/GlobalState.hpp"

#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

namespace norvalle {

// One exchange of a device with the account's journal: holds back a mass deletion,
// merges what the other devices appended, sends the device's changed lines as
// batches, reads them back and stores a snapshot when enough has gathered. Every
// storage call is awaited before the next; the cancellation token is looked at
// between calls (PassCancelled).
class JournalPass {
public:
    // Deliberately wrong behaviours, each switching one safeguard off so that a test
    // can show what the safeguard protects.
    enum class Mistake {
        onlyOwnLines,
        ownBatchOutOfOrder,
        noRebuild,
        behindNeverCaughtUp,
        nothingHeld,
        newerFormatSkipped,
        epochIgnored,
    };
    // Only test builds provide one; without it the pass makes no mistake.
    class Mistakes {
    public:
        virtual ~Mistakes() = default;
        virtual bool has(Mistake mistake) const = 0;
    };

    // Start-overs and snapshot loads allowed within one reading of the journal; a
    // service that keeps forcing more fails the pass with unstableCode.
    static constexpr int maxRestarts = 8;
    static constexpr const char* unreadableCode = "journal_unreadable";
    static constexpr const char* snapshotMissingCode = "snapshot_missing";
    static constexpr const char* unstableCode = "journal_unstable";
    static constexpr const char* snapshotStaleCode = "snapshot_stale";

    JournalPass(JournalStorage& storage, std::string deviceId, JournalSettings settings,
                JournalLimits limits, std::int64_t readsVersion);

    void injectMistakes(const Mistakes* mistakes) { mistakes_ = mistakes; }

    // `now` is the corrected time stamp written into every document. Fails with the
    // storage's CloudError, one of the pass's own codes, the codec's error or
    // PassCancelled. The state and the memory become the report's: moved in, they are
    // not copied.
    JournalReport run(GlobalState state, JournalMemory memory, const std::string& now,
                      bool sendMassDeletion, std::stop_token cancel = {}) const;

    // The changed lines cut into batch documents no larger than maxBatchBytes, by
    // halving the sorted keys; a single line goes alone whatever its size.
    std::vector<std::string> batches(const GlobalState& lines, const std::string& now) const;
    // The lines last written by this device.
    GlobalState ownLines(const GlobalState& lines) const;

    // The reading half: merges every readable batch after the cursor into the
    // account copy and the state, and returns the last listing read.
    JournalListing readJournal(JournalReport& report, const std::stop_token& cancel = {}) const;
    // Loads the stored snapshot into the account copy; false when it is of a newer
    // version (needsUpdate is then set).
    bool loadSnapshot(JournalReport& report, const std::stop_token& cancel = {}) const;

    // The tombstones of `merged` that neither `before` nor `batch` held identically:
    // the ones the merge itself made.
    static TombstoneMap derivedTombstones(const GlobalState& merged, const GlobalState& before,
                                          const GlobalState& batch);

    // Whether the listing voids a batch the memory applied: the memory must start over.
    static bool appliedVoid(const JournalMemory& memory, const JournalListing& listing);
    // Whether a snapshot is due once the memory stands at `cursor` after `listing`.
    static bool snapshotDue(const JournalSettings& settings, std::int64_t cursor,
                            const JournalListing& listing);

private:
    bool has(Mistake mistake) const { return mistakes_ != nullptr && mistakes_->has(mistake); }
    void send(JournalReport& report, const GlobalState& lines, const std::string& now,
              const std::stop_token& cancel) const;
    void storeSnapshot(JournalReport& report, const std::string& now,
                       const std::stop_token& cancel) const;
    void applyBatch(JournalReport& report, const GlobalState& batch) const;
    void startOver(JournalReport& report, std::int64_t epoch) const;

    JournalStorage& storage_;
    std::string deviceId_;
    JournalSettings settings_;
    JournalLimits limits_;
    std::int64_t readsVersion_;
    const Mistakes* mistakes_ = nullptr;
};

} // namespace norvalle
