#pragma once

#include "core/base/RawValue.hpp"
#include "core/json/JSONValue.hpp"
#include "core/json/RawValueJSON.hpp"

#include <cstdint>
#include <type_traits>

namespace norvalle {

// Which words an event block of the week grid shows. Its JSON form is the raw
// text (core/calendar/RawValueJSON.hpp).
enum class BlockWords { titleThenTime, timeThenTitle, titleOnly };

template <> struct RawValues<BlockWords> {
    static constexpr std::string_view name = "BlockWords";
    static constexpr std::array<std::string_view, 3> texts = {"titleThenTime", "timeThenTitle",
                                                              "titleOnly"};
};

struct BlockWordsLayout {
    BlockWords words = BlockWords::titleThenTime;
    // Title lines to draw.
    std::int64_t lines = 1;

    bool operator==(const BlockWordsLayout&) const = default;
};

// The measured heights of a block's lines, in points.
struct BlockLineHeights {
    double titleLine = 0;
    double timeLine = 0;
    double gap = 0;

    bool operator==(const BlockLineHeights&) const = default;
};

// What a block of `height` points shows, for a title that needs `titleLines`
// lines and a block that starts `startMinute` minutes after midnight. A title line
// height that is not a positive finite number, or a height that is not finite,
// gives one line.
BlockWordsLayout blockWordsLayout(std::int64_t titleLines, std::int64_t startMinute, double height,
                                  const BlockLineHeights& lines);

JSONValue toJSON(const BlockLineHeights& heights);
BlockLineHeights fromJSON(const JSONValue& json, std::type_identity<BlockLineHeights>);

} // namespace norvalle
