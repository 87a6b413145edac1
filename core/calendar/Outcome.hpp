#pragma once

#include "core/base/RawValue.hpp"

namespace norvalle {

// How a cycle of a thing ended.
enum class Outcome { done, skipped, missed };

template <> struct RawValues<Outcome> {
    static constexpr std::string_view name = "Outcome";
    static constexpr std::array<std::string_view, 3> texts = {"done", "skipped", "missed"};
};

} // namespace norvalle
