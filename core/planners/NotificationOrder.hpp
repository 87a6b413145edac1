#pragma once

// The standard text order as one planning pass reads it many times over: the composed
// form of each id is made once, and compared byte by byte after that (UTF-8 byte
// order is Unicode scalar order).

#include "core/planners/NotificationThing.hpp"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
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

// The rank of each profile id in the standard order; canonically equal ids share one.
class ProfileRanks {
public:
    // The ranks of the things' profile ids; `things` must outlive them.
    explicit ProfileRanks(const std::vector<const Thing*>& things);

    // `profileId` is the profile id of one of the things.
    std::size_t of(std::string_view profileId) const { return ranks_.at(profileId); }
    // Ranks run from 0 to count() - 1.
    std::size_t count() const { return count_; }

private:
    std::unordered_map<std::string_view, std::size_t> ranks_;
    std::size_t count_ = 0;
};

} // namespace norvalle::NotificationPlanner
