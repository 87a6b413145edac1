/*
 * Checks the placement of a drag's bubble as pure geometry, without a widget. The bounds come
 * first, then a placement chosen from the pointer, the content and preview sizes and those bounds;
 * the bubble's frame and its corner follow from the placement. A last step shifts the frame's
 * origin into the bounds.
 */
#include "app/agenda/DragTipPlacement.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// The expected frames depend on both sizes: the bubble is 11 larger than the content each way, 211
// by 71, and stands 21 from the pointer, half the preview plus 4.
const QSizeF preview(34, 34);
const QSizeF content(200, 60);

TEST(DragTipPlacement, TheBubbleSitsBesideThePreviewAndFlipsOrGoesBelowToStayVisible) {
    const QRectF bounds = tipBounds({746, 576}, std::nullopt);
    EXPECT_EQ(bounds, QRectF(6, 6, 734, 564));
    // At pointer x 600 the right side would end at 600 + 21 + 211 = 832, past 740, so the bubble
    // starts at 600 - 21 - 211 = 368. At y 540 it would end at 611, past 570, so it rises to 540 -
    // 71 = 469.
    const struct {
        const char* label;
        QPointF pointer;
        QRectF bounds;
        TipPlacement placement;
        QRectF frame;
        // The corner nearest the pointer.
        TipCorner corner;
    } cases[] = {
        {"plenty of room",
         {300, 200},
         bounds,
         {true, true, true},
         {321, 200, 211, 71},
         TipCorner::topLeft},
        {"at the right edge",
         {600, 200},
         bounds,
         {true, false, true},
         {368, 200, 211, 71},
         TipCorner::topRight},
        {"at the bottom right",
         {600, 540},
         bounds,
         {true, false, false},
         {368, 469, 211, 71},
         TipCorner::bottomRight},
        {"a narrow column: below the preview",
         {100, 100},
         QRectF(6, 6, 250, 564),
         {false, true, true},
         {112, 121, 211, 71},
         TipCorner::topLeft},
    };
    for (const auto& c : cases) {
        const TipPlacement placement =
            chooseTipPlacement({}, c.pointer, content, preview, c.bounds);
        EXPECT_EQ(placement, c.placement) << c.label;
        EXPECT_EQ(tipFrame(placement, c.pointer, content, preview), c.frame) << c.label;
        EXPECT_EQ(cornerOf(placement), c.corner) << c.label;
    }
}

TEST(DragTipPlacement, ASidePlacementWinsBackAndNothingGoesAboveTheVisiblePart) {
    const QRectF narrow(6, 6, 250, 564);
    const TipPlacement below = chooseTipPlacement({}, {100, 100}, content, preview, narrow);
    EXPECT_FALSE(below.beside);
    EXPECT_TRUE(
        chooseTipPlacement(below, {300, 100}, content, preview, tipBounds({746, 576}, {})).beside)
        << "a side fits again";

    // The grid scrolled so that the visible part starts at y 300 of the canvas; the
    // pointer near its top.
    const QRectF visible = tipBounds({746, 576}, QRectF(0, 300, 746, 200));
    const TipPlacement placement = chooseTipPlacement({}, {300, 310}, content, preview, visible);
    const QPointF origin = tipOrigin(tipFrame(placement, {300, 310}, content, preview), visible);
    EXPECT_GE(origin.y(), visible.top());

    const QRectF tooSmall(6, 6, 100, 40);
    EXPECT_EQ(tipOrigin(QRectF(50, 20, 211, 71), tooSmall), QPointF(6, 6))
        << "a bubble larger than the bounds keeps its top-left edge in";
}

} // namespace
} // namespace norvalle
