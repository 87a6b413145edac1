#pragma once

#include "app/clock/Instant.hpp"
#include "app/services/CalendarStore.hpp"

#include <QString>
#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace norvalle {

struct HeldEventFile;

// The occurrences that the rules of repeating event files gave for the windows listed
// last, each kept for the reading (the version) of its file that gave it, so that a
// window listed again walks no rule. Only what a walk gave whole is kept: a walk cut
// short by its share of steps is walked again. The windows listed longest ago go first
// once more than `windows` are held, or more than `occurrences` occurrences. Safe to use
// from any thread.
class SeriesExpansions {
public:
    static constexpr std::size_t windows = 4;
    static constexpr std::size_t occurrences = 4000;

    // The occurrences kept for [from, to) of this reading of the file; none when they
    // are not held.
    std::optional<std::vector<StoreEvent>> find(Instant from, Instant to, const QString& path,
                                                const std::shared_ptr<HeldEventFile>& held);
    void keep(Instant from, Instant to, const QString& path,
              const std::shared_ptr<HeldEventFile>& held, const std::vector<StoreEvent>& events);

private:
    struct Expansion {
        std::weak_ptr<HeldEventFile> reading;
        // The file's rules had spent their steps when it was walked.
        bool spent = false;
        std::vector<StoreEvent> events;
    };
    struct Window {
        Instant from;
        Instant to;
        std::map<QString, Expansion> files;
    };

    // The window [from, to), made the one listed last.
    Window& windowOf(Instant from, Instant to);
    void trim();

    std::mutex mutex_;
    // The one listed last first.
    std::list<Window> windows_;
    std::size_t held_ = 0;
};

} // namespace norvalle
