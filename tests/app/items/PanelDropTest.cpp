/*
 * Checks what a drag over the panel would do, what happens when it is dropped, and how the overlay
 * naming the drop follows its panel. The delegate works from the drag marks in the session, so
 * drag() sets them before an event is sent. It reports each hover through the callback that fills
 * hovered. A performed drop clears the marks at once, while the state changes when events are next
 * processed.
 */
#include "app/items/PanelDropDelegate.hpp"
#include "app/items/PanelDropZone.hpp"
#include "app/model/session/AppSession.hpp"
#include "tests/app/items/ItemsFixture.hpp"

#include <QDragEnterEvent>
#include <QMimeData>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class PanelDropTest : public ItemsFixture {
protected:
    // Holds every report in order, repeats included; a nullopt entry is the end of a hover.
    std::vector<std::optional<PanelDrop>> hovered;
    // Declared after hovered, so it is destroyed before the vector its callback writes to.
    std::unique_ptr<PanelDropDelegate> delegate;
    QMimeData data;

    void SetUp() override {
        ItemsFixture::SetUp();
        delegate = std::make_unique<PanelDropDelegate>(
            *model, [this](std::optional<PanelDrop> drop) { hovered.push_back(drop); });
    }
    // Writes all three marks on each call, defaults included, so that nothing of an earlier drag
    // stays behind.
    void drag(std::optional<std::string> trackerId, bool fromPanel = false,
              std::optional<std::string> doneId = std::nullopt) {
        model->session().setDraggingTrackerId(trackerId);
        model->session().setDragsFromPanel(fromPanel);
        model->session().setDraggingDoneId(doneId);
        data.setText(QString::fromStdString(trackerId.value_or("")));
    }
    // A drag entering the panel: whether it was accepted.
    bool enter() {
        QDragEnterEvent event({20, 20}, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Starts from an ignored event, so that acceptance can only come from the delegate.
        event.ignore();
        delegate->dragEnter(event);
        return event.isAccepted();
    }
};

TEST_F(PanelDropTest, WhatADropWouldDoAndWhetherTheZoneShows) {
    struct Case {
        const char* name;
        std::optional<std::string> trackerId;
        bool fromPanel;
        // A completion decides the drop by itself: t-dentist alone offers none, but with o-done it
        // gives notDone.
        std::optional<std::string> doneId;
        std::optional<PanelDrop> drop;
    } cases[] = {
        {"a booked thing", "t-boiler", false, std::nullopt, PanelDrop::cancelAppointment},
        {"the same out of the panel itself", "t-boiler", true, std::nullopt, std::nullopt},
        {"a thing without a panel drop", "t-dentist", false, std::nullopt, std::nullopt},
        {"a completion, whatever its thing offers", "t-dentist", false, "o-done",
         PanelDrop::notDone},
        {"a thing no longer listed", "t-gone", false, std::nullopt, std::nullopt},
        {"nothing dragged", std::nullopt, false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One delegate serves all cases, so the reports of the case before must go.
        hovered.clear();
        drag(c.trackerId, c.fromPanel, c.doneId);
        EXPECT_EQ(delegate->currentDrop(), c.drop);
        EXPECT_EQ(enter(), c.drop.has_value());
        // An accepted drag reports its drop once; a refused one reports nothing, not even a
        // nullopt.
        EXPECT_EQ(hovered, c.drop ? std::vector{c.drop} : std::vector<std::optional<PanelDrop>>{});
    }
}

TEST_F(PanelDropTest, MovesAndLeavingFollowTheDragAndDropACancelsTheAppointment) {
    drag("t-boiler");
    ASSERT_TRUE(enter());
    QDragMoveEvent move({30, 30}, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    delegate->dragMove(move);
    EXPECT_TRUE(move.isAccepted());
    delegate->dragLeave();
    // Entering and moving each report the drop, even though it is the same one, and leaving
    // reports nullopt.
    EXPECT_EQ(hovered,
              (std::vector<std::optional<PanelDrop>>{PanelDrop::cancelAppointment,
                                                     PanelDrop::cancelAppointment, std::nullopt}));

    // A synthetic drop event has no source and is refused, so the accepted path is reached by
    // calling perform() itself.
    EXPECT_TRUE(delegate->perform(&data, true));
    EXPECT_FALSE(model->session().draggingTrackerId());
    EXPECT_TRUE(model->entry("t-boiler")->cycle().appointmentDate) << "after the handler";
    QApplication::processEvents();
    EXPECT_EQ(model->entry("t-boiler")->cycle().appointmentDate, std::nullopt);
}

TEST_F(PanelDropTest, ACompletionIsTakenBackAndItsMarkClearedEvenWhenNotTaken) {
    drag("t-ficus", false, "o-done");
    QDropEvent foreign({20, 20}, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    delegate->drop(foreign); // a synthetic drop has no source: not this application's
    EXPECT_FALSE(foreign.isAccepted());
    // A refused drop still ends the drag: the mark is cleared and the hover reported as over.
    EXPECT_FALSE(model->session().draggingDoneId());
    EXPECT_EQ(hovered.back(), std::nullopt);
    // Runs whatever may be queued, so that the slot is not found merely because its removal was
    // still waiting.
    QApplication::processEvents();
    EXPECT_TRUE(model->doneSlot("o-done"));

    drag("t-ficus", false, "o-done");
    EXPECT_TRUE(delegate->perform(&data, true));
    EXPECT_FALSE(model->session().draggingDoneId());
    QApplication::processEvents();
    EXPECT_FALSE(model->doneSlot("o-done"));
}

TEST_F(PanelDropTest, TheZoneNamesTheDropCoversItsPanelAndLetsClicksThrough) {
    QWidget panel;
    panel.resize(340, 400);
    panel.show();
    PanelDropZone zone(environment(), panel);
    EXPECT_TRUE(zone.testAttribute(Qt::WA_TransparentForMouseEvents));
    // A margin of 8 on each side: 340 - 16 = 324 and 400 - 16 = 384.
    EXPECT_EQ(zone.geometry(), QRect(8, 8, 324, 384));
    zone.setDrop(PanelDrop::notDone);
    EXPECT_EQ(zone.labelText(), "Not done after all");
    // The zone follows the panel's resize without a call of its own.
    panel.resize(300, 200);
    EXPECT_EQ(zone.geometry(), QRect(8, 8, 284, 184));
    zone.setDrop(std::nullopt);
    // Hiding may take a while after setDrop(), so it is waited for.
    ASSERT_TRUE(testing::waitUntil([&] { return zone.isHidden(); }));
}

} // namespace
} // namespace norvalle
