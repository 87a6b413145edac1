/*
 * Tests both ends of dragging a thing: the drop, which is checked against the session's marker of
 * the dragged thing, and the drag source, which sets and clears that marker. A matching drop is
 * accepted at once, but its action waits for the event loop. That is why the tests run
 * processEvents before they conclude that something did or did not happen.
 */
#include "app/views/ThingDrop.hpp"

#include "app/model/session/AppSession.hpp"
#include "tests/app/views/ThingViewsFixture.hpp"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class ThingDropTest : public ThingViewsFixture {
protected:
    std::vector<std::string> performed;

    // The callback writes into the fixture's list, so it must run before the fixture is gone.
    std::function<void(const std::string&)> perform() {
        return [this](const std::string& id) { performed.push_back(id); };
    }
    static std::unique_ptr<QMimeData> text(const char* value) {
        auto data = std::make_unique<QMimeData>();
        data->setText(value);
        return data;
    }
};

TEST_F(ThingDropTest, RefusedWithoutTheMarkerWithoutTextOrFromAnotherApplication) {
    struct Case {
        const char* name;
        std::optional<std::string> marker;
        bool withText;
        bool fromHere;
        // A refused drop leaves the marker as it was, since the drag may still be going on.
        std::optional<std::string> markerAfter;
    } cases[] = {
        {"nothing dragged from the window", std::nullopt, true, true, std::nullopt},
        {"no plain text", "t-ficus", false, true, "t-ficus"},
        {"another application's drag", "t-ficus", true, false, "t-ficus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model->session().setDraggingTrackerId(c.marker);
        const auto stateBefore = model->stateRevision();
        auto data = c.withText ? text("t-ficus") : std::make_unique<QMimeData>();
        if (!c.withText) {
            // Gives the data some content under another type, so it is refused for lacking text
            // and not for being empty.
            data->setData("application/x-other", "t-ficus");
        }
        EXPECT_FALSE(acceptThingDrop(data.get(), c.fromHere, *views, perform()));
        // An accepted drop acts only from the event loop, so without this a wrongly queued action
        // would go unseen.
        QApplication::processEvents();
        EXPECT_EQ(model->session().draggingTrackerId(), c.markerAfter);
        EXPECT_TRUE(performed.empty());
        EXPECT_EQ(model->stateRevision(), stateBefore);
    }
}

TEST_F(ThingDropTest, AnotherTextIsTakenWithoutEffect) {
    model->session().setDraggingTrackerId("t-ficus");
    // The drop is accepted and the marker cleared, yet "t-other" is not the marked "t-ficus", so
    // no action follows.
    EXPECT_TRUE(acceptThingDrop(text("t-other").get(), true, *views, perform()));
    EXPECT_EQ(model->session().draggingTrackerId(), std::nullopt);
    QApplication::processEvents();
    EXPECT_TRUE(performed.empty());
}

TEST_F(ThingDropTest, TheModelChangeRunsAfterTheHandlerEvenWhenTheTargetIsGone) {
    model->session().setDraggingTrackerId("t-ficus");
    auto target = std::make_unique<QWidget>();
    EXPECT_TRUE(acceptThingDrop(text("t-ficus").get(), true, *views, perform()));
    // The action is queued, not called, so a change that deletes the drop target cannot pull it
    // away under its own handler.
    EXPECT_TRUE(performed.empty()) << "not inside the drop handler";
    target.reset(); // the change deletes the drop target
    QApplication::processEvents();
    EXPECT_EQ(performed, std::vector<std::string>{"t-ficus"});
    EXPECT_EQ(model->session().draggingTrackerId(), std::nullopt);
}

TEST_F(ThingDropTest, TheDragSourceClearsTheMarkerHoweverTheDragEnds) {
    QWidget source;
    // Offscreen, the drag ends at once without a drop.
    startThingDrag(&source, *views, "t-ficus");
    EXPECT_EQ(model->session().draggingTrackerId(), std::nullopt);
    // The marker is empty before and after the drag, so only the count of writes shows that it was
    // ever set.
    EXPECT_GE(views->draggingWrites, 2) << "marked, then cleared";
}

TEST_F(ThingDropTest, TheDragOriginIsMarkedForTheDragAndClearedWhenItEnds) {
    std::vector<bool> fromPanel;
    std::vector<std::optional<std::string>> doneIds;
    // The drag is over before startThingDrag returns, so the values are recorded at each signal;
    // reading them afterwards would show only the cleared state.
    QObject::connect(&model->session(), &AppSession::dragsFromPanelChanged,
                     [&] { fromPanel.push_back(model->session().dragsFromPanel()); });
    QObject::connect(&model->session(), &AppSession::draggingDoneIdChanged,
                     [&] { doneIds.push_back(model->session().draggingDoneId()); });
    QWidget source;
    startThingDrag(&source, *views, "t-ficus", {true, "o-1"});
    // Exactly two signals for each value: set from the given origin, then reset when the drag
    // ends.
    EXPECT_EQ(fromPanel, (std::vector<bool>{true, false}));
    EXPECT_EQ(doneIds, (std::vector<std::optional<std::string>>{"o-1", std::nullopt}));
}

} // namespace
} // namespace norvalle
