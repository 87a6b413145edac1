// Where a toast stands in its column, beside or above the parts kept clear of it.
#include "app/shell/ToastPlacement.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// A toast of 600 pixels on one row, one more 20-pixel line each time its width halves.
int toastHeight(int width) {
    // Stands in for real text measuring: 600 pixels or more give 24 + 20 = 44 high, 368 gives two
    // lines and 64, 299 gives three and 84. The width must be above zero, since doubling zero
    // would never end the loop.
    int lines = 1;
    for (int room = width; room < 600; room *= 2)
        ++lines;
    return 24 + 20 * lines;
}

TEST(ToastPlacement, TheToastLeavesThePartsKeptClearFreeBesideOrAboveThem) {
    const QSize column(1000, 700);
    const QRect sidePanel(400, 0, 600, 700);
    // The lowest 140 rows of the side panel, so a toast above the strip still lies over the panel.
    const QRect stripAtItsFoot(400, 560, 600, 140);
    // The cases fill this by position, so a new field belongs at the end with a default, as the
    // last two have.
    struct Case {
        const char* what;
        std::vector<QRect> keptClear;
        std::vector<QRect> clearWhenRoom;
        int leastWidth;
        QRect place;
        // The parts the toast covers.
        std::vector<QRect> covered = {};
        // The banners that say what went wrong, which it never covers where it can help it.
        std::vector<QRect> banners = {};
    };
    const QRect banner(0, 80, 1000, 60);
    // The 10 rows between banner and panel are too few for a toast 44 high, so the next place up
    // is above the banner: 80 - 20 - 44 = 16.
    const QRect panelBelowBanner(0, 150, 1000, 550);
    // At full width the usual place is x = (1000 - 600) / 2 = 200, y = 700 - 20 - 44 = 636. Beside
    // the side panel 400 - 2 * 16 = 368 is left, which wraps to 64 high at y = 616; a least width
    // of 500 refuses that, and the toast goes above the strip, at 560 - 20 - 44 = 496.
    const Case cases[] = {
        {"nothing kept clear: centred at the foot", {}, {}, 300, {200, 636, 600, 44}},
        {"a part higher up, out of its rows", {{0, 0, 1000, 300}}, {}, 300, {200, 636, 600, 44}},
        {"a side panel at the right: centred in the stretch left of it",
         {},
         {{640, 0, 360, 700}},
         300,
         {20, 636, 600, 44}},
        {"a narrower stretch: the toast narrows and wraps",
         {sidePanel},
         {},
         300,
         {16, 616, 368, 64}},
        {"a stretch narrower than the least width, a strip at the foot: above the strip",
         {stripAtItsFoot},
         {},
         500,
         {200, 496, 600, 44}},
        {"a panel along the whole foot: above it",
         {{0, 500, 1000, 200}},
         {},
         300,
         {200, 436, 600, 44}},
        {"no room beside the panel nor above it: the panel is covered, above its strip",
         {stripAtItsFoot},
         {sidePanel},
         500,
         {200, 496, 600, 44},
         {sidePanel}},
        {"room beside the panel: clear of both",
         {stripAtItsFoot},
         {sidePanel},
         300,
         {16, 616, 368, 64}},
        {"no room at all: where it would have stood",
         {{0, 0, 1000, 700}},
         {},
         300,
         {200, 636, 600, 44},
         {{0, 0, 1000, 700}}},
        {"a panel under a fault's banner: above the banner, never on it",
         {},
         {panelBelowBanner},
         300,
         {200, 16, 600, 44},
         {},
         {banner}},
        {"no room above the banner: at the foot, over the panel",
         {},
         {{0, 60, 1000, 640}},
         300,
         {200, 636, 600, 44},
         {{0, 60, 1000, 640}},
         {{0, 0, 1000, 60}}},
        {"a banner over the whole column: where it would have stood, for its caller to hold",
         {},
         {},
         300,
         {200, 636, 600, 44},
         {{0, 0, 1000, 700}},
         {{0, 0, 1000, 700}}},
    };
    for (const Case& c : cases) {
        const ToastRoom room{column, 16, 20, c.leastWidth, c.keptClear, c.clearWhenRoom, c.banners};
        const QRect place = toastPlacement(room, 600, toastHeight);
        // A toast that was narrowed must also have grown: 368 wide with the one-line height of 44
        // would cut its second line.
        EXPECT_EQ(place.height(), toastHeight(place.width())) << c.what;
        EXPECT_EQ(place, c.place) << c.what << ": " << place.x() << "," << place.y() << " "
                                  << place.width() << "x" << place.height();
        EXPECT_GE(place.left(), 16) << c.what;
        // Checked both ways: a part not listed as covered must stay free, and a listed one must
        // really be overlapped. Parts are matched by equal rectangles, so a covered entry repeats
        // its part's numbers exactly.
        for (const auto* parts : {&c.keptClear, &c.clearWhenRoom, &c.banners})
            for (const QRect& part : *parts)
                EXPECT_EQ(part.intersects(place),
                          std::find(c.covered.begin(), c.covered.end(), part) != c.covered.end())
                    << c.what;
    }
}

} // namespace
} // namespace norvalle
