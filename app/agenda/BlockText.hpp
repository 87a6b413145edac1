#pragma once

#include "core/agenda/BlockWords.hpp"

#include <cstdint>
#include <optional>
#include <string>

// Which words a timed block of the week grid shows in its height, and where its text
// starts.
namespace norvalle {

struct BlockInsets {
    double top = 4;
    double leading = 7;
    double bottom = 4;
    double trailing = 7;
    bool operator==(const BlockInsets&) const = default;
};

struct BlockTextPlan {
    BlockWordsLayout layout;
    // The insets the text keeps: a block lower than a title line centres its one line.
    BlockInsets insets;
    bool operator==(const BlockTextPlan&) const = default;
};

// The title's lines as measured: its laid-out height over a title line, rounded (halves
// away from zero); 1 before it is measured.
std::int64_t measuredTitleLines(std::optional<double> titleHeight, double titleLine);

BlockTextPlan planBlockText(double height, const BlockInsets& insets, std::int64_t titleLines,
                            std::int64_t startMinute, const BlockLineHeights& lines);

// The first line: the time, two spaces and the title for `timeThenTitle`, else the
// title alone.
std::string firstLineText(BlockWords words, const std::string& time, const std::string& title);

} // namespace norvalle
