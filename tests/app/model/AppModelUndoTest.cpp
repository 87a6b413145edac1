/*
 * Checks that an edit made inside model->change becomes one step the undo manager can reverse and
 * repeat, while a bare commit leaves no step. SetUp attaches the fixture's manager to the model,
 * and putThing and putSetting write through commit, so a test decides whether an edit is a step by
 * wrapping the call in change or not. The last test needs no model: it checks how one agenda undo
 * is turned into its opposite.
 */
#include "tests/app/model/AppModelFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

class AppModelUndoTest : public AppModelFixture {
protected:
    UndoManager undo;

    void SetUp() override {
        AppModelFixture::SetUp();
        makeModel();
        model->attachUndoManager(&undo);
    }

    // A second call with the same id replaces the thing, which is how a test retitles it.
    void putThing(const char* id, const char* title) {
        model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            state.trackers.insert_or_assign(
                id,
                Stamped<Tracker>(ActionFixture::thing(id, title, Schedule::once()), stamp, device));
        });
    }
    void putSetting(const char* key, const char* value) {
        model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            setSetting(state, key, value, stamp, device);
        });
    }
    // An id the state does not hold gives an empty text, so a missing thing fails a title check
    // instead of dereferencing the end iterator.
    std::string title(const char* id) const {
        auto found = model->state().trackers.find(id);
        return found == model->state().trackers.end() ? "" : found->second.value.title;
    }
};

TEST_F(AppModelUndoTest, UndoTurnsBackOnlyTheStepsRecordsAndNamesTheOneThing) {
    putThing("t-1", "See Dr.");
    model->change([&] { putThing("t-1", "See the dentist"); });
    // A change that arrives from elsewhere after the step.
    putSetting("share.name", "Ada");

    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(title("t-1"), "See Dr.");
    EXPECT_TRUE(model->state().settings.contains("share.name")) << "the other change stays";
    ASSERT_TRUE(model->toast());
    EXPECT_EQ(model->toast()->message, "“See Dr.” undone.") << "one full stop";
    EXPECT_EQ(model->toast()->button, Toast::Button::redo);
    ASSERT_TRUE(model->session().followedChange());
    // Copied, since the redo below puts a new followed change in the session and the two ids are
    // then compared.
    const FollowedChange followed = *model->session().followedChange();
    EXPECT_EQ(followed.trackerId, "t-1");

    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(title("t-1"), "See the dentist");
    EXPECT_EQ(model->toast()->message, "“See the dentist” redone.")
        << "named as the state the step leaves";
    EXPECT_EQ(model->toast()->button, Toast::Button::undo);
    EXPECT_NE(model->session().followedChange()->id, followed.id) << "followed again";
    EXPECT_TRUE(undo.canUndo());

    // Each step was a commit like any other: stamped, counted and in the book.
    const GlobalState shown = model->state();
    // Two bare commits, the one inside change, the undo and the redo make 5.
    EXPECT_EQ(syncChanges.changes, 5);
    // The new model has only the book to read from, so equal states show that the undo and the
    // redo were written there and not just held in memory.
    model.reset();
    makeModel();
    EXPECT_EQ(model->state(), shown);
}

TEST_F(AppModelUndoTest, AStepOverSeveralThingsOrNoneSaysUndoneWithoutATitle) {
    model->change([&] {
        putThing("t-1", "One");
        putThing("t-2", "Two");
    });
    model->change([&] { putSetting("share.name", "Ada"); });

    // The newest step goes first: the setting, which touches no thing. The next undo takes both
    // things away at once, since one change call is one step however many commits it holds.
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(model->toast()->message, "Undone.");
    EXPECT_FALSE(model->state().settings.contains("share.name"));
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(model->toast()->message, "Undone.");
    EXPECT_TRUE(model->state().trackers.empty());
    EXPECT_FALSE(model->session().followedChange());
    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(model->toast()->message, "Redone.");
    EXPECT_EQ(model->state().trackers.size(), 2u);
}

TEST_F(AppModelUndoTest, WithoutAnUndoManagerNoStepIsKept) {
    model->attachUndoManager(nullptr);
    model->change([&] { putThing("t-1", "One"); });
    // Attaching the manager again does not bring back a step made while none was attached.
    model->attachUndoManager(&undo);
    EXPECT_FALSE(undo.canUndo());
}

TEST(OppositeAgendaUndo, AWriteBecomesARemovalAndAMoveGoesBack) {
    const CalendarDate march20 = CalendarDate::parse("2025-03-20");
    const CalendarDate march22 = CalendarDate::parse("2025-03-22");
    AgendaUndo written{"o1", "Dentist", march20, "09:00", {}, {}, true, {}};
    AgendaUndo removed = written;
    removed.writesOnUndo = false;
    EXPECT_EQ(oppositeAgendaUndo(written), removed);
    EXPECT_EQ(oppositeAgendaUndo(removed), written);

    // The opposite of a move swaps the slot's day and time with those of its moment: 22 March at
    // 14:00 with 20 March and no time becomes 20 March and no time with 22 March at 14:00. The
    // missing time has to travel along, and writesOnUndo stays false.
    AgendaUndo moved{"o1", "Dentist", march22, "14:00",
                     {},   {},        false,   AgendaUndo::Moment{march20, std::nullopt}};
    AgendaUndo back{"o1", "Dentist", march20, std::nullopt,
                    {},   {},        false,   AgendaUndo::Moment{march22, "14:00"}};
    EXPECT_EQ(oppositeAgendaUndo(moved), back);
}

} // namespace
} // namespace norvalle
