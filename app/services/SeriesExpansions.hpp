#pragma once

#include "app/clock/Instant.hpp"
#include "app/services/CalendarStore.hpp"

#include <QString>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace norvalle {

struct HeldEventFile;

// The occurrences that the rules of repeating event files gave for the blocks of time
// listed last, each kept for the reading (the version) of its file that gave it. A window
// is served from the block its start falls in, expanded once for the whole block, so that the weeks
// and months stepped through within it walk no rule. Only what a walk gave whole is kept: a walk
// cut short by its share of steps is walked again. The blocks listed longest ago go first once more
// than `blocks` are held, so that what is held stays near what is shown however far the listings
// move. Safe to use from any thread.
//
// The block of a window runs from the start of its block (aligned on the epoch) for
// `blockLength` and the window's own length, in days, past it.
class SeriesExpansions {
public:
    // Blocks start every `blockLength` from the epoch.
    static constexpr std::chrono::days blockLength{28};
    // Windows longer than this (a year) are walked as they are: a month shown as six weeks
    // and a day to spare is the longest served from a block.
    static constexpr std::chrono::days longestWindow{43};
    // The block listed last and one on each side of it.
    static constexpr std::size_t blocks = 3;

    struct Block {
        Instant from;
        Instant to;
        bool operator==(const Block&) const = default;
    };
    // What is kept of one file for a block: its occurrences there, or that its rules could
    // not give them whole there (too many, or too many steps), so that only the windows
    // themselves are walked.
    struct Kept {
        bool whole = true;
        std::vector<StoreEvent> events;
    };

    // The block that holds [from, to); none when the window is longer than longestWindow.
    // Windows of one length that start within `blockLength` of each other share one.
    static std::optional<Block> blockOf(Instant from, Instant to);

    // What is kept of this reading of the file for `block`, its occurrences only those
    // that overlap [from, to); none when nothing is held.
    std::optional<Kept> find(const Block& block, Instant from, Instant to, const QString& path,
                             const std::shared_ptr<HeldEventFile>& held);
    void keep(const Block& block, const QString& path, const std::shared_ptr<HeldEventFile>& held,
              Kept kept);
    // The occurrences held over all blocks.
    std::size_t size() const;

private:
    struct Expansion {
        std::weak_ptr<HeldEventFile> reading;
        // The file's rules had spent their steps when it was walked.
        bool spent = false;
        Kept kept;
    };
    struct Held {
        Block block;
        std::map<QString, Expansion> files;
    };

    // The held `block`, made the one listed last.
    Held& heldOf(const Block& block);
    void trim();

    mutable std::mutex mutex_;
    // The one listed last first.
    std::list<Held> blocks_;
    std::size_t held_ = 0;
};

} // namespace norvalle
