#pragma once

#include "app/agenda/BlockStatus.hpp"

#include <optional>
#include <string>

// What the model says of one block of the week grid, read only for the blocks the grid
// places: its status words and its spoken label.
namespace norvalle {

struct BlockNotes {
    std::optional<StatusWords> status;
    std::string spokenLabel;
};

} // namespace norvalle
