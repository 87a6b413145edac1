#pragma once

#include "core/base/RawValue.hpp"
#include "core/json/JSONValue.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

namespace norvalle {

// The line of one bar of the year frieze and where its title goes.
struct YearEventPlacement {
    enum class Title { inside, after, before, hidden };

    std::string id;
    std::int64_t line = 0;
    Title title = Title::hidden;
    // Where the title text starts; only for titles `after` or `before` the bar.
    std::optional<double> titleX;

    bool operator==(const YearEventPlacement&) const = default;
};

template <> struct RawValues<YearEventPlacement::Title> {
    static constexpr std::string_view name = "YearEventPlacement.Title";
    static constexpr std::array<std::string_view, 4> texts = {"inside", "after", "before",
                                                              "hidden"};
};

JSONValue toJSON(const YearEventPlacement& placement);
YearEventPlacement fromJSON(const JSONValue& json, std::type_identity<YearEventPlacement>);

} // namespace norvalle
