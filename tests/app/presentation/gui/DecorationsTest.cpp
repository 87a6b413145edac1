/*
 * Checks the notebook's small decorations: ribbons, arrows, margin notes, illustrations, clouds,
 * category symbols, badges and chips. Shapes are compared by the points of their paths and by
 * computed sizes, while widgets and painted clouds are drawn into images whose pixels are then
 * sampled. The tests take the environment, the category styles and the symbols from the shared
 * fixture. Pictures and cloud settings come from the resource folder, except where a test writes
 * its own files into a temporary one.
 */
#include "app/presentation/BlockResource.hpp"
#include "app/presentation/gui/BookmarkRibbon.hpp"
#include "app/presentation/gui/CategoryBadge.hpp"
#include "app/presentation/gui/CategorySymbol.hpp"
#include "app/presentation/gui/Chip.hpp"
#include "app/presentation/gui/Illustration.hpp"
#include "app/presentation/gui/MarginNote.hpp"
#include "app/presentation/gui/NotebookShapes.hpp"
#include "app/presentation/gui/PlannedCloud.hpp"
#include "tests/app/presentation/gui/GuiFixture.hpp"
#include "tests/support/TempFolder.hpp"

#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <fstream>

namespace norvalle::testing {
namespace {

class DecorationsTest : public GuiFixture {};

TEST_F(DecorationsTest, TheRibbonsNotchPointsUpFromItsBottomEdge) {
    const QPainterPath ribbon = ribbonPath(QRectF(0, 0, 10, 14));
    ASSERT_EQ(ribbon.elementCount(), 6);
    // Element 3 is the notch's point, 4.5 above the bottom edge: 14 - 4.5 = 9.5. At x = 5 the
    // ribbon therefore ends at 9.5, which is why y = 8 is inside and y = 12 is not.
    EXPECT_EQ(QPointF(ribbon.elementAt(3)), QPointF(5, 9.5));
    EXPECT_EQ(QPointF(ribbon.elementAt(4)), QPointF(0, 14));
    EXPECT_TRUE(ribbon.contains(QPointF(5, 8)));
    EXPECT_FALSE(ribbon.contains(QPointF(5, 12))) << "inside the notch";
}

TEST_F(DecorationsTest, TheNoteArrowEndsInItsTipWithTwoBarbs) {
    const QPainterPath arrow = noteArrowPath(QRectF(10, 20, 40, 30));
    // Offsets are written apart from the rectangle's corner (10, 20), so an arrow that ignores the
    // corner fails. The tip comes to (14, 45.5).
    const QPointF tip(10 + 4, 20 + 25.5);
    // Move, the curve (as a cubic: three elements), then a move and a line per barb.
    ASSERT_EQ(arrow.elementCount(), 8);
    EXPECT_EQ(QPointF(arrow.elementAt(0)), QPointF(10 + 38, 20 + 4.5));
    // Elements 1 and 2 are the curve's control points and are not checked. Element 3 is its end,
    // and 4 and 6 are the moves back to the tip before each barb.
    EXPECT_EQ(QPointF(arrow.elementAt(3)), tip);
    EXPECT_EQ(QPointF(arrow.elementAt(4)), tip);
    EXPECT_EQ(QPointF(arrow.elementAt(5)), tip + QPointF(0.8, -12));
    EXPECT_EQ(QPointF(arrow.elementAt(6)), tip);
    EXPECT_EQ(QPointF(arrow.elementAt(7)), tip + QPointF(12, -1.5));
}

TEST_F(DecorationsTest, AMarginNotePlacesItsArrowAndKeepsItsFrameAtEverySize) {
    struct Case {
        MarginNote::Arrow arrow;
        // Whether the first layout item is the arrow and not the label. A note without an arrow
        // starts with its label, hence false for none.
        bool arrowFirst;
        int widgets;
    } cases[] = {{MarginNote::Arrow::none, false, 1},
                 {MarginNote::Arrow::left, true, 2},
                 {MarginNote::Arrow::upLeading, true, 2},
                 {MarginNote::Arrow::downTrailing, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.arrow));
        MarginNote note(environment(), "Tap to plan", c.arrow);
        EXPECT_EQ(note.layout()->count(), c.widgets + 1) << "and the stretch after them";
        EXPECT_EQ(note.layout()->itemAt(0)->widget() != note.label(), c.arrowFirst);
        EXPECT_EQ(note.label()->accessibleName(), "Tap to plan") << "no trailing space";
        EXPECT_EQ(note.label()->textFormat(), Qt::PlainText);
    }
    MarginNote large(environment(ColorScheme::light, TextSize::accessibility5), "Tap",
                     MarginNote::Arrow::left);
    QWidget* arrow = large.layout()->itemAt(0)->widget();
    // The arrow grows with the text size but keeps its 4 to 3 shape, the same as the 40 by 30
    // rectangle of the path test.
    EXPECT_GT(arrow->width(), 90);
    EXPECT_NEAR(arrow->height(), 0.75 * arrow->width(), 1);
}

TEST_F(DecorationsTest, IllustrationsPreferWebpThenPngAndShowNothingForABrokenFile) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "illustrations");
    const auto write = [&](const std::string& name, const QImage& image, const char* format) {
        image.save(QString::fromStdString((folder.path() / "illustrations" / name).string()),
                   format);
    };
    // The red and blue pictures differ in size, so the size alone tells which file was loaded.
    QImage red(4, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(2, 2, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    write("both.png", blue, "PNG");
    // Saving fails where Qt has no WebP writer, and then the check of the preference for WebP is
    // skipped instead of failing.
    const bool webp = red.save(
        QString::fromStdString((folder.path() / "illustrations" / "both.webp").string()), "WEBP");
    write("only.png", blue, "PNG");
    // A valid PNG lies beside the broken WebP, yet the result must be null: a file that cannot be
    // read does not make the loader try the next format.
    std::ofstream(folder.path() / "illustrations" / "broken.webp") << "not a picture";
    write("broken.png", blue, "PNG");

    if (webp) {
        EXPECT_EQ(Illustration::image(folder.path(), "both").size(), QSize(4, 2));
    }
    EXPECT_EQ(Illustration::image(folder.path(), "only").size(), QSize(2, 2));
    EXPECT_TRUE(Illustration::image(folder.path(), "broken").isNull());
    EXPECT_TRUE(Illustration::image(folder.path(), "missing").isNull());
    EXPECT_FALSE(Illustration::image(NORVALLE_RESOURCE_DIR, "octave-lecture").isNull());
}

TEST_F(DecorationsTest, AnIllustrationDrawsItsDrawingAtTheSizeAndRatioItIsShownAt) {
    // The square drawing fills the frame's height, centred: device pixel for pixel the
    // drawing rendered at that many pixels, at each size and ratio in turn.
    struct Case {
        QSize frame;
        int ratio;
        // The frame's height in device pixels: 120 * 2 = 240 in the first case.
        int side;
    } cases[] = {{{160, 120}, 2, 240}, {{240, 180}, 1, 180}, {{160, 120}, 1, 120}};
    // One widget serves every case, so a drawing kept from an earlier size or ratio would show up
    // as a mismatch.
    Illustration illustration(NORVALLE_RESOURCE_DIR, "octave-lecture");
    EXPECT_TRUE(illustration.hasPicture());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        illustration.resize(c.frame);
        QImage shown(c.frame * c.ratio, QImage::Format_ARGB32_Premultiplied);
        shown.setDevicePixelRatio(c.ratio);
        shown.fill(Qt::transparent);
        // Empty flags leave out the window background that render would paint by default, so the
        // pixels compared are the drawing's own.
        illustration.render(&shown, QPoint(), QRegion(), QWidget::RenderFlags());
        const QImage drawing = Illustration::image(NORVALLE_RESOURCE_DIR, "octave-lecture", c.side);
        // The margin that centres the square, in device pixels because copy counts in them: (160 *
        // 2 - 240) / 2 = 40.
        const int left = (c.frame.width() * c.ratio - c.side) / 2;
        // Images of different formats never compare equal, hence the conversion first.
        EXPECT_EQ(shown.copy(left, 0, c.side, c.side).convertToFormat(drawing.format()), drawing);
    }
    EXPECT_FALSE(Illustration(NORVALLE_RESOURCE_DIR, "missing").hasPicture());
}

TEST_F(DecorationsTest, CloudInsetsFollowTheBumpSize) {
    CloudSpec spec;
    // A share of the height, then the least and the greatest bump. Height 10 gives 2, raised to 3;
    // height 20 gives 4; height 100 gives 20, cut to 6.
    spec.bump = {0.2, 3, 6};
    spec.sides = {1, 0.5, 1, 0.5};
    struct Case {
        double height;
        double bump;
    } cases[] = {{10, 3}, {20, 4}, {100, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // Each inset is the bump times its side's factor plus a fixed 3 at left and right or 2 at
        // top and bottom. For height 20 that is 0.5 * 4 + 3 = 5 and 4 + 2 = 6.
        EXPECT_EQ(cloudInsets(spec, c.height, 0, 0),
                  QMarginsF(0.5 * c.bump + 3, c.bump + 2, 0.5 * c.bump + 3, c.bump + 2));
    }
    // The least bump is larger than the greatest here: 2 is raised to 8, then cut to 6. The order
    // matters, and std::clamp does not allow such bounds.
    spec.bump = {0.2, 8, 6};
    EXPECT_EQ(cloudInsets(spec, 10, 0, 0).top(), 6 + 2) << "max wins over min";
    spec.sides = {0, 0, 0, 0};
    // With no bumps the fixed margins remain. The 10 exceeds the left 3 and replaces it, while the
    // 1 is below the right 3 and changes nothing.
    EXPECT_EQ(cloudInsets(spec, 300, 10, 1), QMarginsF(10, 2, 3, 2));
}

TEST_F(DecorationsTest, TheCloudPathMovesWithItsRectangle) {
    const BlockDrawing drawing = loadBlockDrawing(NORVALLE_RESOURCE_DIR "/blocks.json");
    const QPainterPath atOrigin = cloudPath(drawing.planned.cloud, QRectF(0, 0, 120, 40));
    const QPainterPath moved = cloudPath(drawing.planned.cloud, QRectF(30, 50, 120, 40));
    // Two empty paths would compare equal and prove nothing, so the path must have points first.
    ASSERT_GT(atOrigin.elementCount(), 4);
    EXPECT_EQ(moved, atOrigin.translated(30, 50));
    // A rectangle without width gives an empty path, not a degenerate outline.
    EXPECT_TRUE(cloudPath(drawing.planned.cloud, QRectF(0, 0, 0, 40)).isEmpty());
}

TEST_F(DecorationsTest, ACoveringCloudHidesTheLineBeneathIt) {
    const BlockDrawing drawing = loadBlockDrawing(NORVALLE_RESOURCE_DIR "/blocks.json");
    for (const bool covers : {false, true}) {
        SCOPED_TRACE(covers);
        QImage image(140, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(tokenColor(ColorTokens::paper, ColorScheme::light));
        QPainter painter(&image);
        // The line crosses the whole image at the cloud's middle height, so one row can be sampled
        // both inside the cloud and beside it.
        painter.fillRect(QRectF(0, 29, 140, 2), Qt::black); // a grid line under the cloud
        const QColor category = environment().categoryColor("health");
        paintPlannedCloud(painter, QRectF(10, 10, 120, 40), drawing, category, covers,
                          ColorScheme::light);
        painter.end();
        const QColor middle = image.pixelColor(70, 30);
        EXPECT_EQ(colorDistance(middle, Qt::black) < 60, !covers) << middle.name().toStdString();
        // Outside the cloud the line shows either way.
        EXPECT_EQ(image.pixelColor(3, 30), QColor(Qt::black));
    }
}

TEST_F(DecorationsTest, CategorySymbolsByIdentifier) {
    // "health" has another name than its identifier suggests and keeps its symbol, since the
    // lookup goes by identifier. "garden" is a category without a symbol of its own and gets the
    // tag, while "gone" is not in the map and gets the same symbol as "other".
    StampedMap<Category> categories;
    categories.insert_or_assign("health",
                                Stamped<Category>(Category{"health", "Doctors", "paletteRose", 0},
                                                  "2025-03-01T08:00:00.000Z", "mac-a"));
    categories.insert_or_assign("garden",
                                Stamped<Category>(Category{"garden", "Garden", "nonsense", 1},
                                                  "2025-03-01T08:00:00.000Z", "mac-a"));
    styles->refresh(categories);
    struct Case {
        const char* id;
        const char* symbol;
    } cases[] = {{"health", "cross.case.fill"}, {"home", "house.fill"},      {"car", "car.fill"},
                 {"papers", "doc.text.fill"},   {"family", "person.2.fill"}, {"other", "sparkles"},
                 {"garden", "tag.fill"},        {"gone", "sparkles"}};
    for (const Case& c : cases) {
        EXPECT_EQ(categorySymbol(*styles, c.id), c.symbol) << c.id;
        // Catches a symbol name that the symbol set cannot draw.
        EXPECT_TRUE(symbols->knows(c.symbol)) << c.symbol;
    }
    EXPECT_EQ(styles->allIds().front(), styles->all().front().id);
    EXPECT_EQ(styles->allIds().size(), styles->all().size());
    // A colour key that names no palette colour draws in slate.
    EXPECT_EQ(environment().categoryColor("garden"),
              environment().color(ColorTokens::paletteSlate));
}

TEST_F(DecorationsTest, ABadgeDrawsItsSymbolAtTheRightSizeOnTheCategoryColour) {
    // The symbol takes 0.44 of the badge's side: 30 * 0.44 = 13.2.
    EXPECT_DOUBLE_EQ(CategoryBadge::symbolSide(30), 13.2);
    CategoryBadge badge(environment(), "home", 30);
    EXPECT_EQ(badge.accessibleName(), "Home");
    const QImage image = render(badge);
    EXPECT_EQ(image.size(), QSize(30, 30));
    // A centred symbol of 13.2 ends near row 21.6, so row 27 shows the bare circle.
    EXPECT_LE(colorDistance(image.pixelColor(15, 27), environment().categoryColor("home")), 12);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white)) << "a circle, not a square";
    bool symbolDrawn = false;
    // Looks for a nearly white pixel along the middle row, within the symbol's width. One is
    // enough, as symbols have gaps.
    for (int x = 9; x < 21; ++x) {
        symbolDrawn |= colorDistance(image.pixelColor(x, 15), Qt::white) < 30;
    }
    EXPECT_TRUE(symbolDrawn);
}

TEST_F(DecorationsTest, RibbonLooksOfTheFourStates) {
    // Whatever the first argument, a true second one raises the scale from 1 to 1.15 and the last
    // value from 0 to 0.35.
    EXPECT_EQ(ribbonLook(true, false), (RibbonLook{1.0, 0.0, 1.0, 0.0}));
    EXPECT_EQ(ribbonLook(true, true), (RibbonLook{0.7, 0.0, 1.15, 0.35}));
    EXPECT_EQ(ribbonLook(false, false), (RibbonLook{0.12, 0.8, 1.0, 0.0}));
    EXPECT_EQ(ribbonLook(false, true), (RibbonLook{0.45, 0.8, 1.15, 0.35}));
    const RibbonLook from = ribbonLook(false, false);
    const RibbonLook to = ribbonLook(false, true);
    // Both ends must be met exactly, since the looks are compared for equality. Halfway the scale
    // is (1 + 1.15) / 2 = 1.075.
    EXPECT_EQ(blendedLook(from, to, 0), from);
    EXPECT_EQ(blendedLook(from, to, 1), to);
    EXPECT_DOUBLE_EQ(blendedLook(from, to, 0.5).scale, 1.075);
}

TEST_F(DecorationsTest, ChipsTurnIntoRoundedRectanglesThatWrapAtAccessibilitySizes) {
    // The chip is made without a parent, so the test owns it and must delete it.
    std::unique_ptr<Chip> normal(makeLateChip(environment(), CalendarDate::parse("2025-03-04")));
    EXPECT_EQ(normal->label()->text(), "Late since Mar\u00a04") << "the day keeps on one line";
    EXPECT_FALSE(normal->isRoundedRectangle());
    EXPECT_FALSE(normal->label()->wordWrap());
    std::unique_ptr<Chip> large(
        makeCallChip(environment(ColorScheme::light, TextSize::accessibility2)));
    EXPECT_EQ(large->label()->text(), "To call");
    EXPECT_TRUE(large->isRoundedRectangle());
    EXPECT_TRUE(large->label()->wordWrap());

    // A capsule leaves its corner empty; a rectangle with corners of 8 fills it sooner.
    const QImage capsule = render(*normal);
    EXPECT_EQ(capsule.pixelColor(1, 1), QColor(Qt::white));
    // The middle of the top edge must be painted, or an empty picture would pass the corner check.
    EXPECT_NE(capsule.pixelColor(capsule.width() / 2, 1), QColor(Qt::white));
}

} // namespace
} // namespace norvalle::testing
