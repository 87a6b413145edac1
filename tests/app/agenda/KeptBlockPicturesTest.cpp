// The week grid's block pictures, kept by what they show.
#include "app/agenda/WeekCanvas.hpp"
#include "core/records/Category.hpp"
#include "core/records/Stamped.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"
#include "tests/support/LargestDifference.hpp"

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Counts the pictures a canvas's block painter makes and compares renderings pixel by pixel. A
// case draws the canvas with its kept pictures, then once more with keeping switched off, and the
// two must agree to within a few colour levels.
class KeptBlockPicturesTest : public AgendaFixture {
protected:
    ViewEnvironment env;

    void SetUp() override {
        AgendaFixture::SetUp();
        env = environment();
    }

    // The week of Monday 10 March 2025, hours 8 to 20, with the blocks of each day.
    static WeekCanvas::Content week(std::vector<std::vector<GridBlock>> blocks) {
        WeekCanvas::Content content;
        for (int offset = 0; offset < 7; ++offset)
            content.days.push_back(day("2025-03-10").addingDays(offset));
        content.today = day("2025-03-14");
        // Tests list only the days they need: the rest are filled with empty lists so that index 0
        // to 6 matches the seven days, and a list past the seventh would be dropped.
        blocks.resize(7);
        content.blocks = std::move(blocks);
        return content;
    }

    static QImage drawn(WeekCanvas& canvas) {
        QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is filled first; otherwise two drawings could
        // differ wherever the canvas paints nothing.
        image.fill(Qt::white);
        canvas.render(&image);
        return image;
    }

    // The canvas drawn with every block painted anew.
    static QImage drawnAnew(WeekCanvas& canvas) {
        // Keeping is off for this one drawing only. The first test relies on the detour leaving
        // the count and the kept pictures as they were: it expects 2 before and 3 after one new
        // block.
        canvas.setCachesBlocks(false);
        QImage image = drawn(canvas);
        canvas.setCachesBlocks(true);
        return image;
    }
};

// An hour-long block in minutes since midnight: hour 9 gives 540 to 600.
GridBlock blockAt(const char* id, const char* title, std::int64_t hour) {
    GridBlock block;
    block.id = id;
    block.title = title;
    block.start = WallTime{hour * 60};
    block.end = WallTime{hour * 60 + 60};
    return block;
}

// The category must be the id that the recolouring case changes, "car", or that case would alter
// nothing on screen.
GridBlock onceAppointmentAt(const char* id, const char* title, const char* category,
                            std::int64_t hour) {
    GridBlock block = blockAt(id, title, hour);
    block.kind = GridBlock::Appointment{"t-" + std::string(id), category};
    block.once = true;
    return block;
}

TEST_F(KeptBlockPicturesTest, AWeekSteppedAwayFromAndBackAndTwinBlocksTakeTheKeptPictures) {
    WeekCanvas canvas(env, drawing);
    canvas.resize(746, 600);
    const BlockPainter& painter = canvas.blockPainter();
    // Three blocks need two pictures: e1 and e2 differ in id and day but share title and hours.
    const WeekCanvas::Content standups = week({{blockAt("e1", "Standup", 9)},
                                               {blockAt("e2", "Standup", 9)},
                                               {blockAt("e3", "Review", 14)}});
    canvas.setContent(standups);
    const QImage first = drawn(canvas);
    EXPECT_EQ(painter.picturesMade(), 2u) << "the two standups show the same";
    // Antialiased edges blend in another order: a few levels apart at most.
    EXPECT_LE(largestDifference(first, drawnAnew(canvas)), 4);

    // The only block is new, so the count goes from 2 to 3.
    canvas.setContent(week({{}, {}, {}, {blockAt("f1", "Planning", 11)}}));
    drawn(canvas);
    EXPECT_EQ(painter.picturesMade(), 3u);

    canvas.setContent(standups);
    // Exact equality holds here, unlike against a fresh painting, because the same pictures are
    // laid down again.
    EXPECT_EQ(drawn(canvas), first);
    EXPECT_EQ(painter.picturesMade(), 3u) << "the week stepped back to is drawn from its pictures";
    EXPECT_EQ(painter.keptCount(), 3u);
}

// Each change draws the blocks anew, as painting without pictures does, and shows.
TEST_F(KeptBlockPicturesTest, AChangeOfLookOrOfACategorysColourDrawsTheBlocksAnew) {
    QFont serif = QGuiApplication::font();
    serif.setFamily("DejaVu Serif");
    struct Case {
        const char* name;
        std::function<void(ViewEnvironment&)> change;
    } cases[] = {
        {"dark", [](ViewEnvironment& at) { at.look->setScheme(ColorScheme::dark); }},
        {"a larger text",
         [](ViewEnvironment& at) { at.look->setType(TypeScale::fromDesktop(TextSize::xLarge)); }},
        {"another font at the same size",
         [&](ViewEnvironment& at) { at.look->setType(TypeScale(serif, TextSize::large)); }},
        {"a recoloured category",
         // Last: the fixture's styles stay recoloured.
         [this](ViewEnvironment&) {
             StampedMap<Category> categories;
             categories.insert_or_assign(
                 "car", Stamped<Category>(Category{"car", std::nullopt, "paletteRose", 0},
                                          "2025-03-01T08:00:00.000Z", "mac-a"));
             styles->refresh(categories);
         }},
    };
    // Qt silently substitutes a missing family, and the font case would then compare a font with
    // itself.
    ASSERT_NE(QFontInfo(serif).family(), QFontInfo(QGuiApplication::font()).family())
        << "the serif font is installed";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewEnvironment at = env;
        // Copying the environment copies only the pointer to its look. Each case gets its own, so
        // a dark scheme or larger text does not leak into the next, and the canvas shares the one
        // that the change alters.
        at.look = std::make_shared<Look>(ColorScheme::light, TypeScale::fromDesktop());
        WeekCanvas canvas(at, drawing);
        canvas.resize(746, 600);
        canvas.setContent(week(
            {{blockAt("e1", "Standup", 9)}, {onceAppointmentAt("a1", "Car service", "car", 10)}}));
        const QImage before = drawn(canvas);
        const std::size_t made = canvas.blockPainter().picturesMade();
        c.change(at);
        // No content is set again after the change: drawing alone has to notice that the kept
        // pictures are out of date.
        const QImage after = drawn(canvas);
        EXPECT_GT(canvas.blockPainter().picturesMade(), made);
        EXPECT_GT(largestDifference(after, before), 40) << "the change shows";
        EXPECT_LE(largestDifference(after, drawnAnew(canvas)), 4);
    }
}

} // namespace
} // namespace norvalle
