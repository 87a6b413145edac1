#pragma once

#include "app/agenda/BlockStatus.hpp"

#include <optional>
#include <string>

// What the model says of one block of the week grid, read only for the blocks the grid
// places: its status words, its spoken label, and whether a calendar event's block may
// be moved and resized in the grid.
namespace norvalle {

struct BlockNotes {
    std::optional<StatusWords> status;
    std::string spokenLabel;
    bool movable = false;
};

} // namespace norvalle
