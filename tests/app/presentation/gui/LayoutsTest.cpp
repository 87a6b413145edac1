/*
 * Checks how rows of items wrap, how a child's height is limited, when a row turns into a column
 * and how fonts grow with the text size. The wrapping and height rules are first tested as plain
 * arithmetic on sizes and points, which needs no widgets, and then through Qt layouts holding real
 * ones, with some of the same numbers at both levels. Each test that makes widgets or fonts calls
 * application() first, since Qt needs its application object before any widget exists.
 */
#include "app/presentation/gui/AccessibleRow.hpp"
#include "app/presentation/gui/FlowLayout.hpp"
#include "app/presentation/gui/LayoutGeometry.hpp"
#include "app/presentation/gui/TypeScale.hpp"
#include "app/presentation/gui/UpToContentHeight.hpp"
#include "tests/app/presentation/TestApplication.hpp"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace norvalle::testing {
namespace {

using LayoutGeometry::Point;
using LayoutGeometry::Size;

TEST(FlowLayoutRule, SizesAndPlacesItemsLikeWords) {
    struct Case {
        const char* name;
        std::vector<Size> items;
        // No value means no limit; the placement call in the loop then gets infinity as its right
        // edge.
        std::optional<double> width;
        Size size;
        std::vector<Point> places;
    } cases[] = {
        {"no children", {}, 100, {0, 0}, {}},
        {"no proposed width: one line, gaps between items only",
         {{30, 10}, {40, 10}, {50, 10}},
         std::nullopt,
         {30 + 4 + 40 + 4 + 50, 10},
         {{0, 0}, {34, 0}, {78, 0}}},
        {"an item wider than the width stands alone and the next starts a line",
         {{150, 10}, {20, 10}},
         100,
         {150, 10 + 4 + 10},
         {{0, 0}, {0, 14}}},
        {"the next line starts below the tallest item; shorter ones hang from the top",
         {{40, 10}, {40, 30}, {40, 12}},
         90,
         {84, 30 + 4 + 12},
         {{0, 0}, {44, 0}, {0, 34}}},
        {"an item that ends exactly at the edge stays on the line",
         {{48, 10}, {48, 10}},
         100,
         {100, 10},
         {{0, 0}, {52, 0}}},
    };
    // Size and placement are computed by separate functions, so both run on the same items and
    // must break lines at the same spot. With a width of 90, two items take 40 + 4 + 40 = 84 and a
    // third would reach 128. It therefore starts a line at y = 30 + 4 = 34, and the whole is 34 +
    // 12 = 46 tall.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LayoutGeometry::flowSize(c.items, c.width, 4), c.size);
        const double maxX = c.width.value_or(std::numeric_limits<double>::infinity());
        EXPECT_EQ(LayoutGeometry::flowPlacement(c.items, {0, 0}, maxX, 4), c.places);
    }
}

TEST(FlowLayoutRule, PlacementStartsAtTheBoundsOrigin) {
    const std::vector<Size> items{{40, 10}, {40, 10}};
    // The third argument is the right edge as a position, not a width. The second item would end
    // at 10 + 40 + 4 + 40 = 94, past 70, so it returns to x = 10, at y = 20 + 10 + 4 = 34.
    EXPECT_EQ(LayoutGeometry::flowPlacement(items, {10, 20}, 10 + 60, 4),
              (std::vector<Point>{{10, 20}, {10, 34}}));
}

TEST(UpToContentHeightRule, IsAsTallAsTheContentButNeverTallerThanProposed) {
    // Content that takes the width it is offered, or 70 when it is offered none, and is 120 tall
    // either way.
    const auto content = [](std::optional<double> width) { return Size{width.value_or(70), 120}; };
    struct Case {
        const char* name;
        LayoutGeometry::Proposal proposal;
        Size size;
    } cases[] = {
        {"room to spare", {200, 500}, {200, 120}},
        {"less room than wanted", {200, 80}, {200, 80}},
        {"no width: the content's own", {std::nullopt, std::nullopt}, {70, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LayoutGeometry::upToContentHeightSize(c.proposal, content), c.size);
    }
    // Without content the result is zero, although 200 × 80 was proposed.
    EXPECT_EQ(LayoutGeometry::upToContentHeightSize({200, 80}, nullptr), (Size{0, 0}));
}

// A widget of a fixed wanted size.
QWidget* block(QWidget* parent, int width, int height) {
    // The parent owns the widget and deletes it, so the tests never do. The fixed size keeps a
    // layout from stretching it, which makes the expected places exact.
    auto* widget = new QWidget(parent);
    widget->setFixedSize(width, height);
    return widget;
}

TEST(FlowLayout, WrapsWidgetsAtItsWidth) {
    application();
    QWidget host;
    auto* flow = new FlowLayout(4, &host);
    // The style's default margins would shift every position and add to every size checked below.
    flow->setContentsMargins(0, 0, 0, 0);
    QWidget* a = block(&host, 40, 10);
    QWidget* b = block(&host, 40, 30);
    QWidget* c = block(&host, 40, 12);
    for (QWidget* widget : {a, b, c}) {
        flow->addWidget(widget);
    }
    // On one line the hint is 40 + 4 + 40 + 4 + 40 = 128 wide and as tall as the tallest block.
    EXPECT_EQ(flow->sizeHint(), QSize(128, 30));
    EXPECT_EQ(flow->heightForWidth(90), 46);
    flow->setGeometry(QRect(0, 0, 90, 46));
    EXPECT_EQ(a->geometry(), QRect(0, 0, 40, 10));
    EXPECT_EQ(b->geometry(), QRect(44, 0, 40, 30));
    EXPECT_EQ(c->geometry(), QRect(0, 34, 40, 12));
}

// An item wider than its line stands alone on it, and the next item starts a line below.
// One that cannot wrap keeps its whole width and runs past the line; a text that wraps
// takes the line's width and the height its lines need there, rather than be cut.
TEST(FlowLayout, AnItemWiderThanItsLineStandsAloneOnIt) {
    application();
    QWidget host;
    auto* flow = new FlowLayout(4, &host);
    flow->setContentsMargins(0, 0, 0, 0);
    QWidget* wide = block(&host, 150, 10);
    auto* text = new QLabel(QStringLiteral("A calendar whose name is longer than the line"), &host);
    text->setWordWrap(true);
    QWidget* after = block(&host, 20, 10);
    for (QWidget* widget : {wide, static_cast<QWidget*>(text), after})
        flow->addWidget(widget);
    const int line = 100;
    // If the text fitted on the line, it would not have to wrap and the checks on its geometry
    // would prove nothing.
    ASSERT_GT(text->sizeHint().width(), line);
    flow->setGeometry(QRect(0, 0, line, flow->heightForWidth(line)));
    EXPECT_EQ(wide->geometry(), QRect(0, 0, 150, 10)) << "whole, past the line";
    EXPECT_EQ(text->geometry(), QRect(0, 14, line, text->heightForWidth(line)))
        << "on a line of its own, at the line's width";
    // QRect::bottom() is top + height − 1, so 1 is added to reach the first free pixel before the
    // gap of 4.
    EXPECT_EQ(after->geometry().topLeft(), QPoint(0, text->geometry().bottom() + 1 + 4));
    EXPECT_EQ(flow->heightForWidth(line), after->geometry().bottom() + 1);
}

TEST(UpToContentHeight, PlacesItsChildInTheRoomItIsGiven) {
    application();
    QWidget host;
    auto* layout = new UpToContentHeight(&host);
    QWidget* content = block(&host, 70, 120);
    layout->addWidget(content);
    EXPECT_EQ(layout->sizeThatFits(200, 500), QSize(200, 120));
    EXPECT_EQ(layout->sizeThatFits(200, 80), QSize(200, 80));
    EXPECT_EQ(layout->sizeThatFits(std::nullopt, std::nullopt), QSize(70, 120));
    // The child's fixed height of 120 is more than the 80 given here, so just its corner is
    // checked.
    layout->setGeometry(QRect(0, 0, 200, 80));
    EXPECT_EQ(content->geometry().topLeft(), QPoint(0, 0));
}

TEST(AccessibleRow, IsARowUpToTheLastStandardSizeAndAColumnFromTheFirstAccessibilitySize) {
    application();
    AccessibleRow row(Qt::AlignVCenter, 6, TextSize::xxxLarge);
    QWidget* first = block(&row, 50, 10);
    QWidget* second = block(&row, 30, 20);
    row.addWidget(first);
    row.addWidget(second);
    row.adjustSize();
    EXPECT_FALSE(row.isColumn());
    // As a row, the second block starts after the first and the gap: 50 + 6 = 56. As a column it
    // starts below it, at 10 + 6 = 16.
    EXPECT_EQ(second->x(), 56);

    row.setTextSize(TextSize::accessibility1);
    row.adjustSize();
    EXPECT_TRUE(row.isColumn());
    EXPECT_EQ(first->parentWidget(), &row) << "the same widgets move";
    EXPECT_EQ(second->x(), 0) << "leading-aligned";
    EXPECT_EQ(second->y(), 16);

    row.setTextSize(TextSize::large);
    row.adjustSize();
    EXPECT_FALSE(row.isColumn());
}

TEST(TypeScale, TwelveSizesWithAccessibilityFromTheEighth) {
    for (std::size_t index = 0; index < textSizeNames.size(); ++index) {
        const auto size = textSizeFromName(textSizeNames[index]);
        ASSERT_TRUE(size);
        // The names run from the smallest size to the largest, so indices 0 to 6 are the standard
        // sizes and 7 to 11 the accessibility ones.
        EXPECT_EQ(isAccessibilitySize(*size), index >= 7) << textSizeNames[index];
    }
    // A capital letter or a number past the last size gives no value instead of falling back to a
    // default size.
    EXPECT_EQ(textSizeFromName("Large"), std::nullopt);
    EXPECT_EQ(textSizeFromName("accessibility6"), std::nullopt);
}

TEST(TypeScale, TheBodyAtTheLargeSizeIsTheBaseFontAndStylesGrowWithTheSize) {
    application();
    // An explicit family and size keep the expected values independent of the desktop's own font.
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSizeF(10);
    const TypeScale large(base, TextSize::large);
    EXPECT_DOUBLE_EQ(large.pointSize(TextStyle::body), 10);
    EXPECT_EQ(large.font(TextStyle::body).family(), "DejaVu Sans");
    EXPECT_LT(large.pointSize(TextStyle::caption2), large.pointSize(TextStyle::body));
    EXPECT_GT(large.pointSize(TextStyle::largeTitle), large.pointSize(TextStyle::title));
    EXPECT_EQ(large.font(TextStyle::headline).weight(), QFont::DemiBold);
    EXPECT_EQ(large.font(TextStyle::caption2, QFont::Bold).weight(), QFont::Bold);

    // An overriding base font moves every style with it.
    QFont larger = base;
    larger.setPointSizeF(20);
    EXPECT_DOUBLE_EQ(TypeScale(larger, TextSize::large).pointSize(TextStyle::caption),
                     2 * large.pointSize(TextStyle::caption));

    double previous = 0;
    for (std::size_t index = 0; index < textSizeNames.size(); ++index) {
        // The cast relies on the enum counting from 0 in the same order as the names. A size added
        // to one must be added at the same place in the other.
        const TypeScale scale(base, static_cast<TextSize>(index));
        EXPECT_GT(scale.pointSize(TextStyle::body), previous) << textSizeNames[index];
        previous = scale.pointSize(TextStyle::body);
    }
    // Lengths scale as well as fonts: 30 stays 30 at the large size and more than triples at the
    // largest.
    EXPECT_DOUBLE_EQ(large.scaled(30), 30);
    EXPECT_GT(TypeScale(base, TextSize::accessibility5).scaled(30), 90);
}

} // namespace
} // namespace norvalle::testing
