#pragma once

// The standard text order as one planning pass reads it many times over: the composed
// form of each id is made once, and compared byte by byte after that (UTF-8 byte
// order is Unicode scalar order).

#include "core/planners/NotificationInput.hpp"
#include "core/planners/NotificationThing.hpp"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace norvalle::NotificationPlanner {

// Composed forms of texts, copied only where they differ from the texts.
class ComposedForms {
public:
    // Valid while both the text and these forms live.
    std::string_view of(std::string_view text);

private:
    std::deque<std::string> made_;
};

// The things in the standard order of their ids, equal ids in the given order.
struct ThingOrder {
    // `input` must outlive the order.
    explicit ThingOrder(const std::vector<Thing>& input);

    std::vector<const Thing*> things;
    // Some two things have canonically equal ids.
    bool sharedIds = false;
};

// The notify mode and the rank of the profile of each thing of an order. Ranks follow
// the standard order of the profile ids, canonically equal ids sharing one; modes are
// looked up by the exact id, the first profile of an id counting.
class ThingProfiles {
public:
    ThingProfiles(const std::vector<const Thing*>& things, const std::vector<Profile>& profiles);

    // Of the thing at `position` in the order.
    std::size_t rank(std::size_t position) const { return distinct_[slots_[position]].rank; }
    NotifyMode mode(std::size_t position) const { return distinct_[slots_[position]].mode; }
    // Ranks run from 0 to rankCount() - 1.
    std::size_t rankCount() const { return rankCount_; }

private:
    struct Distinct {
        std::size_t rank = 0;
        NotifyMode mode = NotifyMode::individual;
    };
    // One per distinct profile id, as first met.
    std::vector<Distinct> distinct_;
    // For each thing, its profile's place in distinct_.
    std::vector<std::size_t> slots_;
    std::size_t rankCount_ = 0;
};

} // namespace norvalle::NotificationPlanner
