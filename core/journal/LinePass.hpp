#pragma once

// A journal pass that starts from the lines the state wrote since it last held what the
// account copy holds, instead of from the whole state: outside those lines the two are
// the same, so the pass reads and merges only the lines it was given and those the
// journal's batches name, taking the state's lines there from the account copy. It
// covers the usual passes: what the other devices appended merged in, the state's
// changes sent and read back. Whatever else it meets (a new epoch, a voided batch, a
// trimmed journal, a batch it cannot read, what may be a mass deletion, lines the
// state lacks, keys of other forms, legacy person names, an open occurrence that may
// meet another outside the lines, a batch landing while it sends) it leaves to the
// whole pass (JournalPass), before it appends anything where it can.

#include "core/journal/JournalPass.hpp"

#include <chrono>
#include <optional>
#include <set>
#include <string>

namespace norvalle {

class LinePass {
public:
    // The account copy, read where it is kept. Each read answers none when the copy is
    // no longer the one the pass began with.
    class AccountReader {
    public:
        virtual ~AccountReader() = default;
        // The copy's lines under the line keys.
        virtual std::optional<GlobalState> lines(const std::set<std::string>& keys) = 0;
        // Whether the copy holds, outside the line keys, an open occurrence of one of
        // the things.
        virtual std::optional<bool> holdsOpenOccurrence(const std::set<std::string>& things,
                                                        const std::set<std::string>& outside) = 0;
    };

    struct Given {
        std::set<std::string> keys; // the line keys the state wrote since
        GlobalState lines;          // the state's lines under them
        JournalMemory memory;       // where the device stands; its account copy is not read
    };

    struct Report {
        // False when the whole pass must run; `appended` then tells whether batches were
        // appended, which the whole pass reads back like any other.
        bool done = false;
        bool appended = false;
        std::int64_t sent = 0;
        std::int64_t sentBatches = 0;
        // Every line key the pass read or wrote, and the account copy's lines under them
        // as the pass leaves them; the memory moved past what it read (its account copy
        // left empty).
        std::set<std::string> keys;
        GlobalState accountLines;
        JournalMemory memory;
        // The lines the merges changed in the state, to merge into it.
        GlobalState received;
        // The state's lines under `keys`, once `received` is merged in, are the account
        // copy's: the next pass may start from the lines written after it.
        bool leavesSameLines = false;
        bool snapshotDue = false;
        std::optional<std::chrono::system_clock::time_point> serverDate;
    };

    // Beyond this many keys comparing them costs about what the whole pass does.
    static constexpr std::size_t mostKeys = 4096;

    LinePass(JournalStorage& storage, std::string deviceId, JournalSettings settings,
             JournalLimits limits, std::int64_t readsVersion);

    // Fails as JournalPass::run does.
    Report run(Given given, AccountReader& account, const std::string& now, bool sendMassDeletion,
               std::stop_token cancel = {}) const;

    // Whether `account` holds, outside the line keys `outside`, an open occurrence of
    // one of the things.
    static bool holdsOpenOccurrence(const GlobalState& account, const std::set<std::string>& things,
                                    const std::set<std::string>& outside);
    // Whether both hold the same records, undecoded records and tombstones.
    static bool holdSameLines(const GlobalState& one, const GlobalState& other);

private:
    struct Lines;

    // Whether the lines can be told apart from the rest of the state.
    bool canStart(const Given& given, const GlobalState& accountLines, bool sendMassDeletion) const;
    // Merges the listing's batches after the cursor into both sides; false when one of
    // them is beyond these lines.
    bool readBatches(const JournalListing& listing, Lines& lines, AccountReader& account) const;
    // Whether the listing shows the journal as the memory left it, with nothing after
    // the cursor but the seqs `appended` when they are given.
    static bool isUnchanged(const JournalMemory& memory, const JournalListing& listing,
                            const std::optional<std::vector<std::int64_t>>& appended);

    JournalStorage& storage_;
    std::int64_t readsVersion_;
    JournalPass whole_;
    JournalSettings settings_;
};

} // namespace norvalle
