#pragma once

#include "app/agenda/BlockLanes.hpp"
#include "app/agenda/BlockStatus.hpp"

#include <optional>
#include <string>

// A placed block with what the model says of it, read when the grid is built so that
// painting reads no model: its status words and its spoken label.
namespace norvalle {

struct BlockFace {
    GridBlock block;
    BlockFrame frame;
    std::optional<StatusWords> status;
    std::string spokenLabel;
};

} // namespace norvalle
