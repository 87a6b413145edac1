/*
 * Builds the closed outline of a cloud-like box as path segments. The height sets the bump size,
 * which sets how far each side is inset, and the sides and corners are then laid one after the
 * other on the remaining rectangle, each starting where the last one ended. A side with depth
 * becomes a row of circular arcs bulging outwards, and a side without becomes a straight line.
 * Arcs and corners alike are emitted as Bezier curves.
 */
#include "core/agenda/Cloud.hpp"

#include "core/agenda/FiniteGeometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace norvalle::Cloud {
namespace {

struct Point {
    double x, y;
};

// 4/3 × tan(π/8): the control distance of a quarter circle of radius 1.
constexpr double kappa = 0.5522847498307935;

// One NaN or infinity among these numbers would spread into the path's coordinates, so the caller
// gives up on the whole outline instead.
bool isFinite(const CloudSpec& spec) {
    const double numbers[] = {
        spec.sides.top, spec.sides.right, spec.sides.bottom, spec.sides.left,   spec.bump.share,
        spec.bump.min,  spec.bump.max,    spec.spacing,      spec.cornerRadius, spec.line};
    return std::all_of(std::begin(numbers), std::end(numbers),
                       [](double number) { return std::isfinite(number); });
}

// How many bumps of chord about spacing × depth a side of this length carries;
// 0 when the formula has no finite result.
std::int64_t bumpCount(double length, double spacing, double depth) {
    const double chord = spacing * depth;
    if (!(length > 0) || !(chord > 0) || !std::isfinite(length / chord)) {
        return 0;
    }
    // Rounds to the nearest count, so the bumps stretch or shrink slightly to fill the side
    // exactly: length 104 with chord 10 gives 10 bumps of 10.4. A side shorter than half a chord
    // still gets one.
    const std::int64_t nearest = flooredCount(length / chord + 0.5);
    return std::clamp<std::int64_t>(nearest, 1, maximumBumpsPerSide);
}

// Collects the segments in drawing order. It does not track the current point, so the caller must
// start each side and corner where the previous one ended.
class OutlineBuilder {
public:
    explicit OutlineBuilder(double spacing) : spacing_(spacing) {}

    void move(Point to) { segments_.push_back(PathSegment::move(to.x, to.y)); }
    void close() { segments_.push_back(PathSegment::close()); }

    // Draws from start to end with bumps up to `depth` high, or a straight line when there is no
    // depth or no usable bump count. The sides must run clockwise with y growing downwards, or the
    // bumps would point into the box.
    void side(Point start, Point end, double depth) {
        if (!(depth > 0)) {
            segments_.push_back(PathSegment::line(end.x, end.y));
            return;
        }
        const Point delta{end.x - start.x, end.y - start.y};
        const double length = std::hypot(delta.x, delta.y);
        const std::int64_t count = bumpCount(length, spacing_, depth);
        if (count == 0) {
            segments_.push_back(PathSegment::line(end.x, end.y));
            return;
        }
        const double chord = length / static_cast<double>(count);
        // The height of a bump is capped at half its chord, which makes a semicircle at most. The
        // radius follows from chord and height: chord 10 and depth 3 give (9 + 25) / 6, about
        // 5.67, with the centre about 2.67 inside the side.
        const double sagitta = std::min(0.5 * chord, depth);
        const double radius = (sagitta * sagitta + chord * chord * 0.25) / (2 * sagitta);
        const double offset = radius - sagitta;
        // The side's direction turned by a quarter: a top side running right gets (0, 1), which
        // points down into the box.
        const Point inward{-delta.y / length, delta.x / length};
        for (std::int64_t index = 0; index < count; ++index) {
            // Each end is taken as a fraction of the whole side, so rounding does not add up from
            // bump to bump and neighbouring bumps share the same point.
            const double from = static_cast<double>(index) / static_cast<double>(count);
            const double to = static_cast<double>(index + 1) / static_cast<double>(count);
            const Point p0{start.x + from * delta.x, start.y + from * delta.y};
            const Point p1{start.x + to * delta.x, start.y + to * delta.y};
            const Point centre{(p0.x + p1.x) * 0.5 + offset * inward.x,
                               (p0.y + p1.y) * 0.5 + offset * inward.y};
            arc(centre, radius, p0, p1);
        }
    }

    // The quarter circle of a corner; `control1` and `control2` are the Bezier
    // control points, computed by the caller from kappa.
    void corner(double radius, Point control1, Point control2, Point end) {
        // With radius 0 both ends of the corner coincide, so no segment is needed.
        if (radius > 0) {
            segments_.push_back(
                PathSegment::curve(control1.x, control1.y, control2.x, control2.y, end.x, end.y));
        }
    }

    // Callable only on an expiring builder, because it moves the segments out.
    std::vector<PathSegment> segments() && { return std::move(segments_); }

private:
    // The arc from p0 to p1 around centre with increasing angle, in pieces of at
    // most a quarter turn.
    void arc(Point centre, double radius, Point p0, Point p1) {
        constexpr double pi = std::numbers::pi;
        const double a0 = std::atan2(p0.y - centre.y, p0.x - centre.x);
        const double a1 = std::atan2(p1.y - centre.y, p1.x - centre.x);
        double sweep = a1 - a0;
        // atan2 jumps from π to -π, which arcs on the left side cross: from 150° to -150° the
        // difference is -300°, and one full turn added gives the true sweep of 60°.
        while (sweep <= 0) {
            sweep += 2 * pi;
        }
        // The sweep lies in (0, 2π], so the count is 1 to 4.
        const std::int64_t pieces = std::max<std::int64_t>(1, ceiledCount(sweep / (pi / 2) - 1e-9));
        // The small amount taken off above keeps a rounding error from splitting a semicircle into
        // three pieces instead of two.
        const double step = sweep / static_cast<double>(pieces);
        // The general form of kappa: for a quarter turn, 4/3 × tan(π/8) × radius.
        const double control = (4.0 / 3.0) * std::tan(step * 0.25) * radius;
        for (std::int64_t piece = 0; piece < pieces; ++piece) {
            const double t0 = a0 + static_cast<double>(piece) * step;
            const double t1 = t0 + step;
            const Point start{centre.x + radius * std::cos(t0), centre.y + radius * std::sin(t0)};
            const Point end{centre.x + radius * std::cos(t1), centre.y + radius * std::sin(t1)};
            segments_.push_back(PathSegment::curve(
                start.x - control * std::sin(t0), start.y + control * std::cos(t0),
                end.x + control * std::sin(t1), end.y - control * std::cos(t1), end.x, end.y));
        }
    }

    double spacing_;
    std::vector<PathSegment> segments_;
};

} // namespace

// The maximum is applied last and so wins over a larger minimum. With share 0.1, minimum 4 and
// maximum 10, height 20 gives 4 and height 200 gives 10.
double cloudBumpSize(const CloudSpec& spec, double height) {
    return std::min(std::max(spec.bump.min, spec.bump.share * height), spec.bump.max);
}

CloudInsets cloudSideInsets(const CloudSpec& spec, double height) {
    const double size = cloudBumpSize(spec, height);
    return {spec.sides.top * size, spec.sides.right * size, spec.sides.bottom * size,
            spec.sides.left * size};
}

std::vector<PathSegment> cloudOutlinePath(const CloudSpec& spec, double width, double height) {
    // The negated comparisons also turn away NaN, for which `width <= 0` would be false.
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height) ||
        !isFinite(spec)) {
        return {};
    }
    const CloudInsets depth = cloudSideInsets(spec, height);
    // The line is centred on the path, so half its width is kept free on every edge, beside the
    // room for the bumps.
    const double half = spec.line * 0.5;
    const double minX = half + depth.left;
    const double maxX = width - half - depth.right;
    const double minY = half + depth.top;
    const double maxY = height - half - depth.bottom;
    const double radius = std::min((maxY - minY) / 3, spec.cornerRadius);

    const bool top = depth.top > 0, right = depth.right > 0;
    const bool bottom = depth.bottom > 0, left = depth.left > 0;
    // Where two bumped sides meet, the corner is not rounded and their bumps meet in one point; a
    // single flat neighbour is enough to round it.
    const double tl = top && left ? 0 : radius;
    const double tr = top && right ? 0 : radius;
    const double br = bottom && right ? 0 : radius;
    const double bl = bottom && left ? 0 : radius;
    const double k = kappa;

    // Clockwise from the top left, as side() requires. The last corner ends at the point of the
    // opening move, so closing adds no visible line.
    OutlineBuilder outline(spec.spacing);
    outline.move({minX + tl, minY});
    outline.side({minX + tl, minY}, {maxX - tr, minY}, depth.top);
    outline.corner(tr, {maxX - tr + k * tr, minY}, {maxX, minY + tr - k * tr}, {maxX, minY + tr});
    outline.side({maxX, minY + tr}, {maxX, maxY - br}, depth.right);
    outline.corner(br, {maxX, maxY - br + k * br}, {maxX - br + k * br, maxY}, {maxX - br, maxY});
    outline.side({maxX - br, maxY}, {minX + bl, maxY}, depth.bottom);
    outline.corner(bl, {minX + bl - k * bl, maxY}, {minX, maxY - bl + k * bl}, {minX, maxY - bl});
    outline.side({minX, maxY - bl}, {minX, minY + tl}, depth.left);
    outline.corner(tl, {minX, minY + tl - k * tl}, {minX + tl - k * tl, minY}, {minX + tl, minY});
    outline.close();
    return std::move(outline).segments();
}

} // namespace norvalle::Cloud
