#pragma once

#include "core/base/RawValue.hpp"

#include <cstdint>

namespace norvalle {

// How a cycle of a thing ended.
// One byte, so that an optional outcome takes two in an occurrence.
enum class Outcome : std::uint8_t { done, skipped, missed };

template <> struct RawValues<Outcome> {
    static constexpr std::string_view name = "Outcome";
    static constexpr std::array<std::string_view, 3> texts = {"done", "skipped", "missed"};
};

} // namespace norvalle
