#pragma once

// The whole payload of a b-tree cell: its bytes on the page, then the rest of it from its
// chain of overflow pages, and the record it holds.

#include "app/storage/SQLiteFileImage.hpp"
#include "app/storage/SQLiteRecord.hpp"
#include "app/storage/SQLiteTreePage.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace norvalle {

// None when the chain breaks: a page that is absent, out of range or met twice, or a chain
// that ends before the payload does. `overflowPages` gets each overflow page read, those of
// a chain that breaks too.
std::optional<std::vector<std::uint8_t>>
readSQLitePayload(const SQLiteFileImage& image, const SQLiteCell& cell,
                  std::vector<std::uint32_t>& overflowPages);

// The record `cell` holds; none when its payload does not read or does not decode.
std::optional<SQLiteRow> readSQLiteCellRecord(const SQLiteFileImage& image, const SQLiteCell& cell,
                                              std::vector<std::uint32_t>& overflowPages);

} // namespace norvalle
