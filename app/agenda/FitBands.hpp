#pragma once

#include "app/agenda/GridBand.hpp"

#include <cstdint>
#include <vector>

// Bands cut at the rows a grid has room for.
namespace norvalle {

struct FittedBands {
    // The bands whose row is below the limit, in the given order.
    std::vector<GridBand> shown;
    // The others, in the order the agenda composition sorts them.
    std::vector<GridBand> hidden;
    // The highest shown row plus one (0 with none shown), and one more for the
    // overflow control when something is hidden.
    std::int64_t rows = 0;

    bool operator==(const FittedBands&) const = default;
};

FittedBands fitBands(const std::vector<GridBand>& bands, std::int64_t rowLimit);

} // namespace norvalle
