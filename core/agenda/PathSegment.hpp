#pragma once

#include <variant>

namespace norvalle {

// One step of an outline path, in the rectangle's own coordinates (origin at its
// top-left corner, y downwards).
struct PathSegment {
    struct Move {
        double x, y;
        bool operator==(const Move&) const = default;
    };
    struct Line {
        double x, y;
        bool operator==(const Line&) const = default;
    };
    // A cubic Bezier curve to (x, y) with the control points (x1, y1) and (x2, y2).
    struct Curve {
        double x1, y1, x2, y2, x, y;
        bool operator==(const Curve&) const = default;
    };
    struct Close {
        bool operator==(const Close&) const = default;
    };

    enum class Kind { move, line, curve, close };

    std::variant<Move, Line, Curve, Close> value;

    static PathSegment move(double x, double y) { return {Move{x, y}}; }
    static PathSegment line(double x, double y) { return {Line{x, y}}; }
    static PathSegment curve(double x1, double y1, double x2, double y2, double x, double y) {
        return {Curve{x1, y1, x2, y2, x, y}};
    }
    static PathSegment close() { return {Close{}}; }

    Kind kind() const { return static_cast<Kind>(value.index()); }

    bool operator==(const PathSegment&) const = default;
};

} // namespace norvalle
