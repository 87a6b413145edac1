#pragma once

#include "core/agenda/AgendaBand.hpp"

#include <cstdint>
#include <vector>

namespace norvalle {

// Bands with rows cut at the rows a grid has room for.
struct BandSplit {
    // The bands that fit, in input order.
    std::vector<AgendaBand> shown;
    // The rest, by row, then by first day.
    std::vector<AgendaBand> hidden;
    // The rows of the shown bands, plus one for the "more" control when something
    // is hidden.
    std::int64_t rows = 0;

    static BandSplit fit(const std::vector<AgendaBand>& bands, std::int64_t rowLimit);

    bool operator==(const BandSplit&) const = default;
};

} // namespace norvalle
