#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <vector>

// The size and placement rules of the shared layouts as pure functions of the
// children's sizes, so that the Qt layouts and their tests share one rule. Sizes are in
// points; an absent proposed dimension is unconstrained.
namespace norvalle::LayoutGeometry {

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Proposal {
    std::optional<double> width;
    std::optional<double> height;
};

// Items laid out left to right in lines, like words: a new line starts when the next
// item would pass the available width, but the first item of a line never wraps (an
// item wider than the width stands alone and overflows). `spacing` is the gap between
// two items and between two lines. The size is the right edge of the widest line (no
// trailing gap) by the bottom of the last line; (0, 0) without items.
Size flowSize(std::span<const Size> items, std::optional<double> width, double spacing);

// The top-left corner of each item, in order, inside bounds that start at `origin`
// and end at `maxX`; every item hangs from its line's top, leftover space stays right.
std::vector<Point> flowPlacement(std::span<const Size> items, Point origin, double maxX,
                                 double spacing);

// A host exactly as tall as its one child wants at the proposed width, never taller
// than the proposed height; as wide as the proposal, or the child when none is given.
// `measure` answers the child's size for a width (absent: its ideal width).
Size upToContentHeightSize(const Proposal& proposal,
                           const std::function<Size(std::optional<double>)>& measure);

} // namespace norvalle::LayoutGeometry
