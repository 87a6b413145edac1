/*
 * Checks the outline drawn around a block, the sizes it is built from and the JSON forms of both.
 * cloudOutlinePath turns a CloudSpec, a width and a height into one closed path that runs
 * clockwise from the top left, with each side either straight or made of bumps. The geometry tests
 * compare the kinds and end points of the segments with numbers worked out by hand. The later
 * tests cover bump size and insets, reading the specification from JSON, and drawing from the
 * built-in resource.
 */
#include "core/agenda/BlockDrawing.hpp"
#include "core/agenda/Cloud.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <vector>

namespace norvalle {
namespace {

using Cloud::cloudBumpSize;
using Cloud::cloudOutlinePath;
using Cloud::cloudSideInsets;
using Kind = PathSegment::Kind;

// Top and bottom bumped, the example block of 100 × 40.
CloudSpec topAndBottom() {
    // The sides are top, right, bottom, left. Then come the bump's share, min and max, the
    // spacing, the corner radius and the line width. At height 40 the bump size is 0.25 × 40 = 10.
    return {{1, 0, 1, 0}, {0.25, 4, 12}, 3, 8, 2};
}

CloudSpec withSides(CloudSpec spec, CloudSpec::Sides sides) {
    spec.sides = sides;
    return spec;
}

struct Endpoint {
    double x, y;
};

// A close segment carries no point of its own and gives nullopt.
std::optional<Endpoint> endOf(const PathSegment& segment) {
    if (const auto* move = std::get_if<PathSegment::Move>(&segment.value)) {
        return Endpoint{move->x, move->y};
    }
    if (const auto* line = std::get_if<PathSegment::Line>(&segment.value)) {
        return Endpoint{line->x, line->y};
    }
    if (const auto* curve = std::get_if<PathSegment::Curve>(&segment.value)) {
        return Endpoint{curve->x, curve->y};
    }
    return std::nullopt;
}

std::vector<Kind> kindsOf(const std::vector<PathSegment>& path) {
    std::vector<Kind> kinds;
    for (const PathSegment& segment : path) {
        kinds.push_back(segment.kind());
    }
    return kinds;
}

// ASSERT_TRUE returns from this helper only, not from the calling test; it is there so that an
// empty end is not dereferenced. The index serves only as a label in the failure message.
void expectNear(const PathSegment& segment, Endpoint expected, int index) {
    const auto end = endOf(segment);
    ASSERT_TRUE(end) << "segment " << index;
    EXPECT_NEAR(end->x, expected.x, 1e-4) << "segment " << index;
    EXPECT_NEAR(end->y, expected.y, 1e-4) << "segment " << index;
}

// Half the line width and the bump size of 10 put the inner box at 1 to 99 by 11 to 29. A third of
// its height of 18 is 6, which replaces the corner radius of 8, so the top runs from x 7 to 93.
TEST(CloudOutline, ExampleBlockWithBumpedTopAndBottom) {
    const auto path = cloudOutlinePath(topAndBottom(), 100, 40);
    // A bump aims at a width of spacing times depth, 3 × 10 = 30. The side of 86 gives 86 / 30 +
    // 0.5, rounded down to 3 bumps, and each is drawn as two curves.
    const std::vector<Kind> curves6(6, Kind::curve);
    std::vector<Kind> expectedKinds{Kind::move};
    expectedKinds.insert(expectedKinds.end(), curves6.begin(), curves6.end());
    expectedKinds.insert(expectedKinds.end(), {Kind::curve, Kind::line, Kind::curve});
    expectedKinds.insert(expectedKinds.end(), curves6.begin(), curves6.end());
    expectedKinds.insert(expectedKinds.end(), {Kind::curve, Kind::line, Kind::curve, Kind::close});
    ASSERT_EQ(kindsOf(path), expectedKinds);

    // There are 19 points for 20 segments because the closing one has none. The tops of the bumps
    // reach y 1 and y 39, half a line width inside the block, so the stroke is not cut off.
    const Endpoint ends[] = {{7, 11},       {21.3333, 1},  {35.6667, 11}, {50, 1},
                             {64.3333, 11}, {78.6667, 1},  {93, 11},      {99, 17},
                             {99, 23},      {93, 29},      {78.6667, 39}, {64.3333, 29},
                             {50, 39},      {35.6667, 29}, {21.3333, 39}, {7, 29},
                             {1, 23},       {1, 17},       {7, 11}};
    for (int index = 0; index < 19; ++index) {
        expectNear(path[static_cast<std::size_t>(index)], ends[index], index);
    }
    // The bump is a circular arc 28.6667 wide and 10 deep, so its radius is (14.3333² + 10²) / 20,
    // about 15.27. The first curve ends at the top of the arc, where the tangent is level; that is
    // why its second control point also has y 1.
    const auto& first = std::get<PathSegment::Curve>(path[1].value);
    EXPECT_NEAR(first.x1, 9.2099, 1e-4);
    EXPECT_NEAR(first.y1, 4.9922, 1e-4);
    EXPECT_NEAR(first.x2, 14.9320, 1e-4);
    EXPECT_NEAR(first.y2, 1, 1e-4);

    // The top-right corner arc of radius 6 from (93, 11) to (99, 17).
    const auto& corner = std::get<PathSegment::Curve>(path[7].value);
    // The usual factor for drawing a quarter circle as one cubic curve: the control points lie
    // kappa times the radius along the tangents, here about 3.31 from each end.
    const double kappa = 0.5522847498307935;
    EXPECT_DOUBLE_EQ(corner.x1, 93 + kappa * 6);
    EXPECT_DOUBLE_EQ(corner.y1, 11);
    EXPECT_DOUBLE_EQ(corner.x2, 99);
    EXPECT_DOUBLE_EQ(corner.y2, 17 - kappa * 6);
}

TEST(CloudOutline, StraightSidesGiveARoundedRectangle) {
    const CloudSpec plain = withSides(topAndBottom(), {0, 0, 0, 0});
    const auto path = cloudOutlinePath(plain, 100, 40);
    // With no bumps each side is one line followed by one corner arc, so the path has 1 + 4 × 2 +
    // 1 = 10 segments.
    EXPECT_EQ(kindsOf(path),
              (std::vector<Kind>{Kind::move, Kind::line, Kind::curve, Kind::line, Kind::curve,
                                 Kind::line, Kind::curve, Kind::line, Kind::curve, Kind::close}));
    // Bump size 10 decides nothing here: the inner box is 1…99 × 1…39, radius 8.
    expectNear(path[0], {9, 1}, 0);
    expectNear(path[1], {91, 1}, 1);
    expectNear(path[2], {99, 9}, 2);
    // A flat box limits the radius to a third of its inner height: 1…11 gives 10/3.
    const auto flat = cloudOutlinePath(plain, 100, 12);
    expectNear(flat[0], {1 + 10.0 / 3, 1}, 0);
}

TEST(CloudOutline, BumpShapes) {
    // Sides too short for a whole bump still carry one: 22 / 30 + 0.5 and 10 / 30 + 0.5
    // both round to below 2. The second side runs backwards (corners of 8 on a box 1…7).
    struct Case {
        double width;
        Endpoint bumpEnd, cornerEnd;
    };
    // The corner radius is limited by the inner height only, 39 - 11 = 28, so it stays 8 even for
    // a narrow block. Width 40 gives a top from 9 to 31, 22 long; width 8 gives one from 9 back to
    // -1.
    for (const Case& c : {Case{40, {31, 11}, {39, 19}}, Case{8, {-1, 11}, {7, 19}}}) {
        const auto path = cloudOutlinePath(withSides(topAndBottom(), {1, 0, 0, 0}), c.width, 40);
        ASSERT_GE(path.size(), 4u);
        EXPECT_EQ(path[1].kind(), Kind::curve);
        expectNear(path[2], c.bumpEnd, 2); // the bump's second quarter
        expectNear(path[3], c.cornerEnd, 3);
    }

    // Shallow bumps (depth well below half the chord) sweep under 90 degrees: one curve each.
    CloudSpec shallow = withSides(topAndBottom(), {0.2, 0, 0, 0});
    shallow.spacing = 20; // depth 2, chord about 40
    const auto shallowPath = cloudOutlinePath(shallow, 100, 40);
    ASSERT_EQ(shallowPath[0].kind(), Kind::move);
    int topCurves = 0;
    // The straight right side ends this run of curves, so the corner before it is counted too.
    for (std::size_t index = 1; shallowPath[index].kind() == Kind::curve; ++index) {
        ++topCurves;
    }
    EXPECT_EQ(topCurves, 2 + 1); // two bumps of 43 points, then the top-right corner
}

// The bumped right side moves the inner right edge to 100 - 1 - 10 = 89. Where two bumped sides
// meet, the top is not shortened by a corner radius but runs right up to the inner corner.
TEST(CloudOutline, BumpedSidesMeetWithoutCornerArc) {
    const auto path = cloudOutlinePath(withSides(topAndBottom(), {1, 1, 0, 0}), 100, 40);
    // Top from (7, 11) to the inner corner (89, 11); the right side starts there.
    const auto topEnd = std::find_if(path.begin(), path.end(), [](const PathSegment& segment) {
        const auto end = endOf(segment);
        return end && std::abs(end->x - 89) < 1e-9 && std::abs(end->y - 11) < 1e-9;
    });
    // Has to stop the test here, since the lines below step past topEnd and read the segment after
    // it.
    ASSERT_NE(topEnd, path.end());
    EXPECT_EQ(std::next(topEnd)->kind(), Kind::curve); // a bump of the right side, no arc
    const auto& next = std::get<PathSegment::Curve>(std::next(topEnd)->value);
    EXPECT_GT(next.x1, 89); // bulging outward to the right
}

// A quarter of 8 is only 2, so the minimum raises the bump size to 4. The inner top is then 1 + 4
// = 5 and the inner bottom 8 - 1 - 4 = 3, and a third of the height of -2 is the negative R.
TEST(CloudOutline, FlatRectangleShiftsStraightEndsOutward) {
    // Height 8: bump size 4, inner box y 5…3, so R = -2/3: no corner arcs, and the
    // straight sides start and end 2/3 beyond the box.
    const auto path = cloudOutlinePath(topAndBottom(), 100, 8);
    expectNear(path[0], {1 - 2.0 / 3, 5}, 0);
    std::vector<std::size_t> lines;
    for (std::size_t index = 0; index < path.size(); ++index) {
        if (path[index].kind() == Kind::line) {
            lines.push_back(index);
        }
    }
    ASSERT_EQ(lines.size(), 2u);
    // The ends follow the same sums as with a positive radius: the top ends at 99 - R, the right
    // side at 3 - R and the left side at 5 + R, each of which now lies outside the box.
    expectNear(path[lines[0] - 1], {99 + 2.0 / 3, 5}, 0); // top bumps end past the box
    expectNear(path[lines[0]], {99, 3 + 2.0 / 3}, 1);     // right side, no arc before it
    expectNear(path[lines[1]], {1, 5 - 2.0 / 3}, 2);      // left side
    EXPECT_EQ(path[lines[1] + 1].kind(), Kind::close);    // no top-left arc
}

TEST(CloudOutline, DegenerateInputGivesEmptyOrStraightPathsWithFiniteNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Size {
        double width, height;
    };
    for (const Size size : {Size{0, 40}, Size{100, 0}, Size{-5, 40}, Size{100, -1}, Size{nan, 40},
                            Size{100, nan}, Size{infinity, 40}, Size{100, infinity}}) {
        // A size that is zero, negative, NaN or infinite gives no path at all, not even a move.
        EXPECT_TRUE(cloudOutlinePath(topAndBottom(), size.width, size.height).empty())
            << size.width << " × " << size.height;
    }
    CloudSpec nanSpacing = topAndBottom();
    nanSpacing.spacing = nan;
    EXPECT_TRUE(cloudOutlinePath(nanSpacing, 100, 40).empty());

    const auto allFinite = [](const std::vector<PathSegment>& path) {
        for (const PathSegment& segment : path) {
            if (const auto* curve = std::get_if<PathSegment::Curve>(&segment.value)) {
                for (double number : {curve->x1, curve->y1, curve->x2, curve->y2}) {
                    if (!std::isfinite(number)) {
                        return false;
                    }
                }
            }
            // Control points were checked above for curves only; end points are checked for every
            // segment that has one.
            const auto end = endOf(segment);
            if (end && !(std::isfinite(end->x) && std::isfinite(end->y))) {
                return false;
            }
        }
        return true;
    };
    // Spacing 0 and a bumped side of zero length are drawn straight.
    CloudSpec noSpacing = topAndBottom();
    noSpacing.spacing = 0;
    const auto straight = cloudOutlinePath(noSpacing, 100, 40);
    // The same count as a rounded rectangle: a move, four lines, four corner arcs and the close.
    EXPECT_EQ(straight.size(), 10u);
    EXPECT_TRUE(allFinite(straight));
    // Width 14: the top runs from x 7 to 7 (corners of 6 on an inner box 1…13).
    const auto zeroLength = cloudOutlinePath(topAndBottom(), 14, 40);
    // The empty side still gives one line, back to the starting point, so no division by its
    // length can reach the path.
    EXPECT_EQ(zeroLength[1], PathSegment::line(7, 11));
    EXPECT_TRUE(allFinite(zeroLength));
    // A tiny spacing is capped instead of emitting billions of bumps.
    CloudSpec tiny = topAndBottom();
    tiny.spacing = 1e-300;
    const auto capped = cloudOutlinePath(tiny, 100, 40);
    // Two bumped sides with at most two curves a bump make 4 times the maximum. The 10 leaves room
    // for the rest, which takes 8 segments in the example block: the move, four corners, two lines
    // and the close.
    EXPECT_LE(capped.size(), static_cast<std::size_t>(4 * Cloud::maximumBumpsPerSide + 10));
    EXPECT_TRUE(allFinite(capped));
}

// The size is share times height, raised to min and then lowered to max: 8 gives 2 and so 4, while
// 100 gives 25 and so 12. Applying max last defines the result when min is above max, a case
// std::clamp leaves undefined.
TEST(CloudBump, SizeAndInsetsFollowTheHeight) {
    const CloudSpec spec = topAndBottom();
    EXPECT_DOUBLE_EQ(cloudBumpSize(spec, 40), 10);
    EXPECT_DOUBLE_EQ(cloudBumpSize(spec, 8), 4);    // below min
    EXPECT_DOUBLE_EQ(cloudBumpSize(spec, 100), 12); // above max
    CloudSpec inverted = spec;
    inverted.bump = {0.25, 12, 4};
    EXPECT_DOUBLE_EQ(cloudBumpSize(inverted, 8), 4); // min > max: max wins
    // Each inset is the side value times the bump size of 10, without a limit: values above 1 and
    // below 0 pass through.
    EXPECT_EQ(cloudSideInsets(withSides(spec, {1, 0.5, 2, -1}), 40), (CloudInsets{10, 5, 20, -10}));
}

TEST(CloudJSON, RoundTripsAndRequiresEveryKey) {
    const CloudSpec spec = topAndBottom();
    const JSONValue json = JSONValue::encoding(spec);
    EXPECT_EQ(json.canonicalText(),
              R"({"bump":{"max":12,"min":4,"share":0.25},"cornerRadius":8,"line":2,)"
              R"("sides":{"bottom":1,"left":0,"right":0,"top":1},"spacing":3})");
    EXPECT_EQ(json.decoded<CloudSpec>(), spec);
    EXPECT_EQ(JSONValue::encoding(CloudInsets{1, 2, 3, 4}).decoded<CloudInsets>(),
              (CloudInsets{1, 2, 3, 4}));

    for (const char* key : {"sides", "bump", "spacing", "cornerRadius", "line"}) {
        JSONValue missing = json;
        missing.erase(key);
        EXPECT_THROW(missing.decoded<CloudSpec>(), JSONDecodingError) << key;
    }
    // Numbers are not read from strings, so "3" has to throw although its text is numeric.
    JSONValue wrongType = json;
    wrongType.set("spacing", JSONValue("3"));
    EXPECT_THROW(wrongType.decoded<CloudSpec>(), JSONDecodingError);
    JSONValue sidesNotObject = json;
    sidesNotObject.set("sides", JSONValue(1));
    EXPECT_THROW(sidesNotObject.decoded<CloudSpec>(), JSONDecodingError);
}

// The cloud's keys stand directly beside the two opacities in planned, not in an object of their
// own. An unknown key is ignored, whereas a missing one throws, whichever of the two parts it
// belongs to.
TEST(BlockDrawingJSON, ReadsThePlannedCloudFromItsFlatObject) {
    const JSONValue json = JSONValue::parse(R"({
        "planned": {"sides": {"top": 1, "right": 0, "bottom": 1, "left": 0},
                    "bump": {"share": 0.25, "min": 4, "max": 12},
                    "spacing": 3, "cornerRadius": 8, "line": 2,
                    "lineOpacity": 0.8, "fillOpacity": 0.2, "unknown": true},
        "done": {"fillOpacity": 0.1, "stripeOpacity": 0.3}})");
    const auto drawing = json.decoded<BlockDrawing>();
    EXPECT_EQ(drawing, (BlockDrawing{{topAndBottom(), 0.8, 0.2}, {0.1, 0.3}}));

    for (const char* key : {"lineOpacity", "line", "sides"}) {
        JSONValue missing = json;
        missing.find("planned")->erase(key);
        EXPECT_THROW(missing.decoded<BlockDrawing>(), JSONDecodingError) << key;
    }
    JSONValue noDone = json;
    noDone.erase("done");
    EXPECT_THROW(noDone.decoded<BlockDrawing>(), JSONDecodingError);
}

TEST(BlockDrawingJSON, TheBuiltInResourceReadsAndDraws) {
    // The build has to define NORVALLE_RESOURCE_DIR as the folder that holds blocks.json.
    const auto path = std::filesystem::path(NORVALLE_RESOURCE_DIR) / "blocks.json";
    std::ifstream file(path);
    ASSERT_TRUE(file) << path;
    std::stringstream text;
    text << file.rdbuf();
    const auto drawing = JSONValue::parse(text.str()).decoded<BlockDrawing>();
    const auto outline = cloudOutlinePath(drawing.planned.cloud, 120, 45);
    // Ten segments are what a plain rounded rectangle has. The check also guards front and back,
    // which must not be called on an empty path.
    ASSERT_GE(outline.size(), 10u);
    EXPECT_EQ(outline.front().kind(), Kind::move);
    EXPECT_EQ(outline.back().kind(), Kind::close);
}

} // namespace
} // namespace norvalle
