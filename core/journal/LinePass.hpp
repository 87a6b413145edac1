#pragma once

// A journal pass that starts from the lines the state wrote since it last held what the
// account copy holds, instead of from the whole state: outside those lines the two are
// the same, so the lines to send are told from them alone, and the account copy takes
// back only what the pass appended. It covers the usual pass, where the journal holds
// nothing after the cursor but what this pass appends. Whatever else it meets (other
// devices' batches, a new epoch, a voided batch, a trimmed journal, what may be a mass
// deletion, lines the state lacks, keys of other forms, legacy person names) it leaves
// to the whole pass (JournalPass), before it appends anything where it can.

#include "core/journal/JournalPass.hpp"

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace norvalle {

class LinePass {
public:
    struct Given {
        std::set<std::string> keys; // the line keys the state wrote since
        GlobalState lines;          // the state's lines under them
        GlobalState accountLines;   // the account copy's lines under them
        JournalMemory memory;       // where the device stands; its account copy is not read
    };

    struct Report {
        // False when the whole pass must run; `appended` then tells whether batches were
        // appended, which the whole pass reads back like any other.
        bool done = false;
        bool appended = false;
        std::int64_t sent = 0;
        std::int64_t sentBatches = 0;
        // The appended batches as read back, in journal order, to merge into the
        // account copy; the memory moved past them (its account copy left empty).
        std::vector<GlobalState> readBack;
        JournalMemory memory;
        bool snapshotDue = false;
        std::optional<std::chrono::system_clock::time_point> serverDate;
    };

    // Beyond this many keys comparing them costs about what the whole pass does.
    static constexpr std::size_t mostKeys = 4096;

    LinePass(JournalStorage& storage, std::string deviceId, JournalSettings settings,
             JournalLimits limits, std::int64_t readsVersion);

    // Fails as JournalPass::run does.
    Report run(Given given, const std::string& now, bool sendMassDeletion,
               std::stop_token cancel = {}) const;

    // The account copy's lines under `keys` once the read-back batches are merged into
    // `account` (which is not changed): the keys are those the batches name. None when
    // the merge could change a line outside them (a second open occurrence of a thing,
    // kept outside them): the whole pass must merge then.
    static std::optional<GlobalState> accountLinesAfter(const GlobalState& account,
                                                        const std::vector<GlobalState>& batches,
                                                        std::set<std::string>& keys);
    // Whether both hold the same records, undecoded records and tombstones.
    static bool holdSameLines(const GlobalState& one, const GlobalState& other);

private:
    // Whether the lines can be told apart from the rest of the state.
    bool canStart(const Given& given, bool sendMassDeletion) const;
    // Whether the listing shows the journal as the memory left it, with nothing after
    // the cursor but the seqs `appended`.
    static bool holdsOnly(const JournalMemory& memory, const JournalListing& listing,
                          const std::vector<std::int64_t>& appended);

    JournalStorage& storage_;
    std::int64_t readsVersion_;
    JournalPass whole_;
    JournalSettings settings_;
};

} // namespace norvalle
