/*
 * Checks when an agenda thing or a completion can be dragged, and what the session's drag state
 * goes through meanwhile. listen() records each change of that state as text, in order, so a test
 * can compare the whole course of a drag. Things are pulled by mouse events through an
 * ItemClicksFilter built from WeekDrag's actions, while DoneDrag's pull is called directly. Where
 * no drag is allowed, the record must stay empty.
 */
#include "app/items/ItemDrags.hpp"

#include "app/model/session/AppSession.hpp"
#include "tests/app/items/ItemsFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

class ItemDragsTest : public ItemsFixture {
protected:
    // The drag state as each of its writes left it.
    std::vector<std::string> heard;

    // Called after a test has set its starting state, so that heard holds only what the drag
    // itself changes.
    void listen() {
        AppSession& session = model->session();
        QObject::connect(&session, &AppSession::draggingTrackerIdChanged, [this, &session] {
            heard.push_back("thing " + session.draggingTrackerId().value_or("-"));
        });
        QObject::connect(&session, &AppSession::dragsFromPanelChanged, [this, &session] {
            heard.push_back(session.dragsFromPanel() ? "from panel" : "not from panel");
        });
        QObject::connect(&session, &AppSession::draggingDoneIdChanged, [this, &session] {
            heard.push_back("done " + session.draggingDoneId().value_or("-"));
        });
    }

    // Presses the item, pulls it by `pixels` to the right and lets go.
    void pull(QWidget& item, int pixels) {
        mouse(item, QEvent::MouseButtonPress, {10, 10});
        mouse(item, QEvent::MouseMove, {10 + pixels, 10});
        mouse(item, QEvent::MouseButtonRelease, {10 + pixels, 10});
    }
};

TEST_F(ItemDragsTest, APullThatCannotDragSaysWhyFromTheDragDistanceOn) {
    struct Case {
        const char* name;
        AgendaMode mode;
        const char* trackerId;
        int pixels;
        std::optional<std::string> toast;
    } cases[] = {
        {"month: needs the time grid", AgendaMode::month, "t-ficus", 6,
         "Switch to the day or week view to place “Ficus” at a time."},
        {"a pull of 5 px is a click", AgendaMode::month, "t-ficus", 5, std::nullopt},
        {"a thing no longer listed", AgendaMode::year, "t-gone", 8, std::nullopt},
    };
    listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the model, so the toast of the month case would otherwise still be there
        // in the next one.
        model->clearToast();
        model->session().setAgendaMode(c.mode);
        QWidget item;
        int chosen = 0;
        const WeekDrag drag(*model, environment(), c.trackerId, false);
        EXPECT_FALSE(drag.allows());
        EXPECT_EQ(drag.cursor(), Qt::ArrowCursor);
        // The item's own choose action is passed through drag.actions(), so a click must still
        // reach it although dragging is not allowed.
        new ItemClicksFilter(item, drag.actions(&item, {[&] { ++chosen; }, {}, {}, {}}));
        pull(item, c.pixels);
        EXPECT_EQ(toastText(), c.toast);
        EXPECT_TRUE(heard.empty()) << "no drag state written";
        // From 6 px on the gesture is a pull and no longer a click, even when no drag can start,
        // so the item is not chosen.
        EXPECT_EQ(chosen, c.pixels < 6 ? 1 : 0);
    }
}

TEST_F(ItemDragsTest, AThingDragMarksTheThingAndItsOriginForTheDragAndClearsThemAfter) {
    model->session().setAgendaMode(AgendaMode::week);
    model->session().setDraggingDoneId("o-earlier"); // left by a completion's drag
    QWidget item;
    // The last argument says that the drag comes out of the panel, which is why "from panel" is
    // expected below.
    const WeekDrag drag(*model, environment(), "t-boiler", true);
    ASSERT_TRUE(drag.allows());
    EXPECT_EQ(drag.cursor(), Qt::OpenHandCursor);
    new ItemClicksFilter(item, drag.actions(&item, {}));
    listen();
    // Offscreen, the drag ends at once without a drop.
    pull(item, 6);
    // The first three entries are the start: the thing, its origin, and the earlier completion
    // "o-earlier" being cleared. The last two are the clean-up after the drag.
    EXPECT_EQ(heard, (std::vector<std::string>{"thing t-boiler", "from panel", "done -", "thing -",
                                               "not from panel"}));
    EXPECT_FALSE(toastText());
}

TEST_F(ItemDragsTest, ACompletionDragsOnlyOnTheTimeGridAndNeverFromThePanel) {
    const DoneSlot done = *model->doneSlot("o-done");
    model->session().setDragsFromPanel(true); // left by a drag out of the panel
    QWidget item;
    model->session().setAgendaMode(AgendaMode::month);
    listen();
    DoneDrag(*model, environment(), done).pull(&item);
    EXPECT_TRUE(heard.empty()) << "no drag and no explanation off the time grid";
    EXPECT_FALSE(toastText());

    // The refused pull changed nothing, so the session still says that drags come from the panel.
    // This drag has to correct that, hence "not from panel" at its start and no such entry at its
    // end.
    model->session().setAgendaMode(AgendaMode::day);
    DoneDrag(*model, environment(), done).pull(&item);
    EXPECT_EQ(heard, (std::vector<std::string>{"thing t-ficus", "not from panel", "done o-done",
                                               "thing -", "done -"}));
}

TEST_F(ItemDragsTest, ThePreviewIsTheBadgeOnAPaperDisc) {
    const QPixmap preview = dragPreview(environment(), "health", 2);
    EXPECT_EQ(preview.size(), QSize(68, 68));
    const QImage image = preview.toImage();
    // The disc's centre is at (34, 34). The corner lies about 48 px from it, beyond the radius of
    // 34, while (34, 2) is 32 px away and so on the paper near the top edge.
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "outside the disc";
    EXPECT_EQ(image.pixelColor(34, 2).rgb(), environment().color(ColorTokens::paper).rgb());
}

} // namespace
} // namespace norvalle
