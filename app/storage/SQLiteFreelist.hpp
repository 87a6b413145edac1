#pragma once

// The pages of an SQLite file that its freelist holds: pages no table uses, which may
// still hold the rows they held before they were freed.

#include "app/storage/SQLiteFileImage.hpp"

#include <cstdint>
#include <unordered_set>

namespace norvalle {

// The trunk pages of the chain from `firstTrunk` and the leaf pages each lists. The walk
// stops at a trunk that is absent, out of range, met twice, or lists more leaves than it
// can hold; what it found before that is given.
std::unordered_set<std::uint32_t> sqliteFreePages(const SQLiteFileImage& image,
                                                  std::uint32_t firstTrunk);

} // namespace norvalle
