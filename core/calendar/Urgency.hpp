#pragma once

#include "core/base/RawValue.hpp"

namespace norvalle {

// How pressing a thing is; ordered by declaration, `late` first.
enum class Urgency { late, now, month, quarter, later };

template <> struct RawValues<Urgency> {
    static constexpr std::string_view name = "Urgency";
    static constexpr std::array<std::string_view, 5> texts = {"late", "now", "month", "quarter",
                                                              "later"};
};

} // namespace norvalle
