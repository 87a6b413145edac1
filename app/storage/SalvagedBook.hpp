#pragma once

#include "app/storage/BookMemoryRow.hpp"
#include "app/storage/DeviceEntries.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {

// One row of the line table as it stands in the file.
struct SalvagedLine {
    std::string tbl, id;
    std::optional<std::string> book, account, tracker;
    std::int64_t alive = 0;
};

// What still reads of a damaged book, as it was stored: its lines, its device entries
// and its memory row.
struct SalvagedBook {
    std::vector<SalvagedLine> lines;
    DeviceEntries device;
    std::optional<BookMemoryRow> memory;
};

} // namespace norvalle
