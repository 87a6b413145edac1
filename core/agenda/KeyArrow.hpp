#pragma once

#include "core/base/RawValue.hpp"
#include "core/json/RawValueJSON.hpp"

#include <cstdint>
#include <optional>

namespace norvalle {

// An arrow key. Its JSON form is the raw text (core/calendar/RawValueJSON.hpp).
enum class KeyArrow { up, down, left, right };

template <> struct RawValues<KeyArrow> {
    static constexpr std::string_view name = "KeyArrow";
    static constexpr std::array<std::string_view, 4> texts = {"up", "down", "left", "right"};
};

// The item to choose after an arrow key, over `count` items laid out as a column
// of `leading` items followed by a grid of `columns` columns; nothing when the
// key does not apply. Nothing chosen (`from` absent) chooses the first item.
// A column count below 1 counts as a single column.
std::optional<std::int64_t> moveKeyArrow(KeyArrow arrow, std::optional<std::int64_t> from,
                                         std::int64_t count, std::int64_t leading,
                                         std::int64_t columns);

} // namespace norvalle
