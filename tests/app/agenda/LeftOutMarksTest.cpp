// The marks that count what the week leaves out, the crowded slot's and the whole-day
// lane's "+N", read off what the agenda draws at the desktop's text scalings of 1.0 and
// 2.0: at 2.0 they are drawn at 2.0, past the size the period's other texts stop at,
// their counts whole. Pictures of the week at both, light in English and dark in French,
// in the build folder's gallery/.

#include "app/agenda/WeekCanvas.hpp"
#include "app/agenda/WeekGrid.hpp"
#include "app/agenda/WholeDayLane.hpp"
#include "app/presentation/gui/DesktopTypeScale.hpp"
#include "app/presentation/gui/Fonts.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"
#include "tests/support/DrawnTexts.hpp"
#include "tests/support/GalleryPicture.hpp"

#include <QLabel>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// A mark as drawn: its height on the screen and its text's line, and whether the text
// stands whole inside it.
struct DrawnMark {
    double height = 0;
    double textHeight = 0;
    bool whole = false;
    QString text;
};

// The drawn texts within `frame`, joined, and the tallest of their lines.
DrawnMark textsWithin(const std::vector<DrawnText>& drawn, const QRectF& frame) {
    DrawnMark mark;
    for (const DrawnText& text : drawn) {
        if (!frame.intersects(text.rect))
            continue;
        mark.text += (mark.text.isEmpty() ? "" : " ") + text.text;
        mark.textHeight = std::max(mark.textHeight, text.rect.height());
        mark.whole = frame.adjusted(-1, -1, 1, 1).contains(text.rect) &&
                     (!text.clip || text.clip->adjusted(-1, -1, 1, 1).contains(text.rect));
    }
    return mark;
}

class LeftOutMarksTest : public AgendaFixture {
protected:
    void SetUp() override {
        AgendaFixture::SetUp();
        registerFonts(NORVALLE_RESOURCE_DIR);
        // Wednesday's slot at 9:00 holds 100 events, Monday 8 whole-day ones: more than
        // either shows.
        for (int index = 1; index <= 100; ++index) {
            StoreEvent event;
            event.calendarId = "cal-work";
            event.title = "Meeting " + std::to_string(index);
            event.start = parisTime("2025-03-12", 9);
            event.end = parisTime("2025-03-12", 10, 30);
            calendars->addSeries(event, {*event.start});
        }
        for (int index = 1; index <= 8; ++index) {
            StoreEvent event;
            event.calendarId = "cal-work";
            event.title = "Fair " + std::to_string(index);
            event.isAllDay = true;
            event.start = parisTime("2025-03-10", 1);
            event.end = parisTime("2025-03-10", 23, 59);
            calendars->addSeries(event, {*event.start});
        }
        model->refreshAgenda();
    }

    // The crowded slot's mark on Wednesday: the height of its pale ground down its middle
    // (the pixels that differ from the grid's paper), its text's line.
    DrawnMark slotMark(const ViewEnvironment& env, WeekCanvas& canvas) {
        const auto found =
            std::find_if(canvas.hiddenEventsMarks().begin(), canvas.hiddenEventsMarks().end(),
                         [](const HiddenEventsMark& mark) { return mark.column == 2; });
        if (found == canvas.hiddenEventsMarks().end())
            return {};
        canvas.setCachesBlocks(false);
        const QRectF frame(canvas.widgetPoint(found->frame.topLeft()), found->frame.size());
        DrawnMark mark = textsWithin(drawnTexts(canvas), frame);
        QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
        const QColor paper = env.color(ColorTokens::paper);
        image.fill(paper);
        canvas.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const int x = qRound(frame.center().x());
        const auto ground = [&](int y) {
            const QColor pixel = image.pixelColor(x, y);
            return std::max({std::abs(pixel.red() - paper.red()),
                             std::abs(pixel.green() - paper.green()),
                             std::abs(pixel.blue() - paper.blue())}) > 4;
        };
        int top = qRound(frame.center().y());
        int bottom = top;
        while (top > 0 && ground(top - 1))
            --top;
        while (bottom + 1 < image.height() && ground(bottom + 1))
            ++bottom;
        mark.height = bottom - top + 1;
        return mark;
    }

    // Monday's "+N" label in the whole-day lane, which draws its text alone.
    static DrawnMark laneMark(WholeDayLane& lane) {
        QLabel* label = lane.moreLabel(0);
        if (!label)
            return {};
        DrawnMark mark = textsWithin(drawnTexts(*label), QRectF(label->rect()));
        mark.height = mark.textHeight;
        return mark;
    }
};

TEST_F(LeftOutMarksTest, AtTwiceTheTextTheMarksAreDrawnTwiceAsLargeAndWhole) {
    struct Scaled {
        DrawnMark slot;
        DrawnMark lane;
    };
    std::map<double, Scaled> drawn;
    for (const double scaling : {1.0, 2.0}) {
        const ViewEnvironment env = environment(textSizeForScaling(scaling));
        auto view = makeShownView(env);
        saveGalleryPicture(galleryPicture(*view, agendaCanvas(env.scheme()), QWidget::DrawChildren),
                           NORVALLE_GALLERY_DIR,
                           "agenda-left-out-marks-light-en-" + std::to_string(int(scaling * 100)));
        drawn[scaling] = {slotMark(env, *view->weekGrid()->canvas()),
                          laneMark(*view->weekGrid()->wholeDayLane())};
        // To be looked at in the other look and language too.
        ViewEnvironment darkFrench = environment(textSizeForScaling(scaling));
        darkFrench.look->setScheme(ColorScheme::dark);
        darkFrench.texts = &textsIn("fr");
        auto other = makeShownView(darkFrench);
        saveGalleryPicture(
            galleryPicture(*other, agendaCanvas(ColorScheme::dark), QWidget::DrawChildren),
            NORVALLE_GALLERY_DIR,
            "agenda-left-out-marks-dark-fr-" + std::to_string(int(scaling * 100)));
    }
    const struct {
        const char* what;
        DrawnMark usual;
        DrawnMark twice;
    } cases[] = {
        {"the crowded slot's mark", drawn[1.0].slot, drawn[2.0].slot},
        {"the whole-day lane's +N", drawn[1.0].lane, drawn[2.0].lane},
    };
    for (const auto& c : cases) {
        ASSERT_GT(c.usual.height, 0) << c.what << " at 1.0";
        ASSERT_GT(c.twice.height, 0) << c.what << " at 2.0";
        EXPECT_FALSE(c.twice.text.isEmpty()) << c.what;
        EXPECT_TRUE(c.usual.whole) << c.what << " at 1.0: " << c.usual.text.toStdString();
        EXPECT_TRUE(c.twice.whole) << c.what << " at 2.0: " << c.twice.text.toStdString();
        EXPECT_GE(c.twice.textHeight, 1.8 * c.usual.textHeight) << c.what << ": its text";
        EXPECT_GE(c.twice.height, 1.8 * c.usual.height) << c.what;
    }
}

} // namespace
} // namespace norvalle
