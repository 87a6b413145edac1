#pragma once

#include "core/planners/Audience.hpp"

#include <cstdint>
#include <vector>

namespace norvalle {

// One reason why an article is shown to the reader.
struct NewsReason {
    enum class Kind { ageRange, ageMin, owner, car, children, season };

    Kind kind = Kind::season;
    // The minimum age for ageRange and ageMin, the maximum for ageRange; else 0.
    std::int64_t min = 0;
    std::int64_t max = 0;

    static NewsReason ageRange(std::int64_t min, std::int64_t max) {
        return {Kind::ageRange, min, max};
    }
    static NewsReason ageMinimum(std::int64_t min) { return {Kind::ageMin, min, 0}; }
    static NewsReason plain(Kind kind) { return {kind, 0, 0}; }

    // An age reason when ageMin is set, one reason per known required attribute in
    // order, then season when seasonStart is set.
    static std::vector<NewsReason> reasons(const Audience& audience);

    bool operator==(const NewsReason&) const = default;
};

} // namespace norvalle
