// Events their organisers called off, in the week and the day grid and the whole-day
// lane: the title struck through, "Cancelled" on the block's time line, in its tooltip
// and in what assistive technologies speak, and a thing's block stands over one as over
// free time. The week is rendered, light and dark, in English and French, as PNG files
// in the build folder's gallery/.

#include "app/agenda/AgendaView.hpp"
#include "app/agenda/WeekCanvas.hpp"
#include "app/agenda/WeekGrid.hpp"
#include "app/agenda/WholeDayBar.hpp"
#include "app/agenda/WholeDayLane.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/Fonts.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"
#include "tests/support/GalleryLooks.hpp"
#include "tests/support/GalleryPicture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Runs its test once for each gallery look, with the view environment made from that look.
class CancelledEventsTest : public AgendaFixture,
                            public ::testing::WithParamInterface<GalleryLook> {
protected:
    ViewEnvironment env;

    void SetUp() override {
        // GoogleTest calls only the most derived SetUp, so the base fixture's preparation has to
        // be called here.
        AgendaFixture::SetUp();
        env = environmentIn(GetParam());
    }

    std::string cancelled() const { return env.phrases().text("event.cancelled"); }

    // The result points into the canvas's own faces, so look a block up again after each show()
    // instead of keeping the pointer.
    const BlockFace* faceTitled(const WeekCanvas& canvas, const std::string& title) const {
        for (const BlockFace& face : canvas.faces())
            if (face.block.title == title)
                return &face;
        // A fatal assertion cannot be used in a function that returns a value. The failure is
        // recorded, the test goes on, and the caller must check for null.
        ADD_FAILURE() << "no block " << title;
        return nullptr;
    }

    // Mode and day are both set before settle(), so that faces read afterwards reflect the two
    // changes together.
    void show(AgendaMode mode, const char* focus) {
        model->session().setAgendaMode(mode);
        model->session().setFocusDay(day(focus));
        settle();
    }
};

TEST_P(CancelledEventsTest, AnEventCalledOffIsStruckThroughAndSaidCancelledInTheWeekAndTheDay) {
    // One cancelled event with hours, one ordinary event as a control, and one cancelled whole-day
    // event on the next day.
    addEvent("Budget review", parisTime("2025-03-11", 10), parisTime("2025-03-11", 11), false,
             EventStatus::cancelled);
    addEvent("Team lunch", parisTime("2025-03-11", 12), parisTime("2025-03-11", 13));
    addEvent("Trade fair", parisTime("2025-03-12", 0), parisTime("2025-03-12", 23, 59), true,
             EventStatus::cancelled);
    auto view = makeShownView(env);
    // Taken once and used in both modes, so the test relies on the grid keeping the same canvas
    // when the mode changes.
    WeekCanvas& canvas = *view->weekGrid()->canvas();
    for (const char* mode : {"week", "day"}) {
        SCOPED_TRACE(mode);
        // The mode is converted to std::string because comparing two char pointers would compare
        // addresses, not letters.
        show(std::string(mode) == "week" ? AgendaMode::week : AgendaMode::day, "2025-03-11");
        if (std::string(mode) == "week") {
            // Only the week is pictured; the look's name in the file name keeps one run from
            // overwriting another's picture.
            ASSERT_TRUE(saveGalleryPicture(
                galleryPicture(*view, agendaCanvas(env.scheme()), QWidget::DrawChildren),
                NORVALLE_GALLERY_DIR, "agenda-cancelled-week-" + GetParam().name));
        }
        const BlockFace* off = faceTitled(canvas, "Budget review");
        const BlockFace* lunch = faceTitled(canvas, "Team lunch");
        // Stops here if either block is missing, since both pointers are dereferenced below.
        ASSERT_TRUE(off && lunch);
        ASSERT_TRUE(off->status.has_value());
        EXPECT_EQ(off->status->text, cancelled());
        // An ordinary event has no status at all, so the status line is absent, not blank.
        EXPECT_FALSE(lunch->status.has_value());
        EXPECT_NE(off->spokenLabel.find(cancelled()), std::string::npos) << off->spokenLabel;
        EXPECT_EQ(lunch->spokenLabel.find(cancelled()), std::string::npos);
        // Four units in from the top left corner, so the point falls inside the block and not on
        // its edge.
        const QPointF inside(off->frame.x + 4, off->frame.y + 4);
        EXPECT_TRUE(canvas.helpAt(inside).contains(QString::fromStdString(cancelled())));
        EXPECT_FALSE(canvas.helpAt({lunch->frame.x + 4, lunch->frame.y + 4})
                         .contains(QString::fromStdString(cancelled())));
    }

    // The loop ends in day mode on 11 March, while the trade fair is on the 12th, so the week is
    // shown again to bring its bar into the lane.
    show(AgendaMode::week, "2025-03-11");
    const std::vector<WholeDayBar*> bars = view->weekGrid()->wholeDayLane()->bars();
    // Must hold before bars[0] is read. It also shows that the two events with hours stay out of
    // the whole-day lane.
    ASSERT_EQ(bars.size(), 1u);
    // The tooltip puts the status on a line of its own, while the spoken label joins it with a
    // comma so that it reads as one phrase.
    EXPECT_EQ(bars[0]->toolTipText(), "Trade fair\n" + QString::fromStdString(cancelled()));
    EXPECT_EQ(bars[0]->spokenLabel(), "Trade fair, " + QString::fromStdString(cancelled()));
    EXPECT_EQ(bars[0]->accessibleName(), bars[0]->spokenLabel());
}

INSTANTIATE_TEST_SUITE_P(Looks, CancelledEventsTest, ::testing::ValuesIn(galleryLooks()),
                         camelCasedName);

} // namespace
} // namespace norvalle
