#pragma once

// One listed thing with the cycle the engine computed for it today. A listed thing
// never changes, so copies of an entry share its tracker and cycle: the listing's
// entries share them with the things it was made from, and a view keeps an entry
// at the cost of a pointer.

#include "core/calendar/Cycle.hpp"
#include "core/calendar/ListedThing.hpp"
#include "core/calendar/Tracker.hpp"

#include <memory>

namespace norvalle {

class Entry {
public:
    Entry(Tracker tracker, Cycle cycle);
    // The tracker and cycle of `thing`, which the entry keeps alive.
    explicit Entry(const std::shared_ptr<const Engine::ListedThing>& thing);
    // Made where the entry is, so that GCC 12 does not take an entry moved out of a
    // variant for one that may be unset.
    Entry(const Entry&);
    Entry(Entry&&) noexcept;
    Entry& operator=(const Entry&);
    Entry& operator=(Entry&&) noexcept;
    ~Entry();

    const Tracker& tracker() const { return *tracker_; }
    const Cycle& cycle() const { return *cycle_; }

    // Equal trackers and cycles, wherever they lie.
    bool operator==(const Entry& other) const;

private:
    std::shared_ptr<const Tracker> tracker_;
    std::shared_ptr<const Cycle> cycle_;
};

} // namespace norvalle
