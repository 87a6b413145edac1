/*
 * Checks how the model becomes a flat list of keyed rows and how key presses move through it. The
 * tests pick a panel view in the session, then read pileRows() or send a key through pileKey() and
 * look at what changed in the session or the model. Both work from the same state: with nothing
 * chosen, the thing listed as the focus is also the one Space and Return act on. Empty views are
 * read before storeThings() runs.
 */
#include "app/pile/PileRows.hpp"

#include "app/pile/PileKeys.hpp"
#include "tests/app/pile/PileFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

class PileRowsTest : public PileFixture {
protected:
    // Flattens each row to its kind and key, so that one comparison covers content and order. The
    // kind's integer value indexes the names, so they must keep the order of the enum, and a new
    // kind needs a name here or the index runs past the end.
    std::vector<std::string> keys() {
        std::vector<std::string> keys;
        for (const PileRow& row : pileRows(*model, englishTexts())) {
            const char* kinds[] = {"backup", "empty", "note", "title", "focus", "card", "done"};
            keys.push_back(std::string(kinds[static_cast<int>(row.kind)]) + " " + row.key);
        }
        return keys;
    }
    bool key(int key) { return pileKey(*model, englishTexts(), key); }
};

TEST_F(PileRowsTest, EachViewListsItsThingsKeyedAndSaysWhenItHasNone) {
    session().setPanelView(PanelView::toPlace);
    EXPECT_EQ(keys(), (std::vector<std::string>{"empty empty"}));
    EXPECT_FALSE(pileKey(*model, englishTexts(), Qt::Key_Down)) << "an empty view";
    session().setPanelView(PanelView::planned);
    EXPECT_EQ(keys(), (std::vector<std::string>{"note note"}));
    EXPECT_EQ(pileRows(*model, englishTexts())[0].text,
              englishTexts().phrases().text("pile.plannedEmpty"));
    session().setPanelView(PanelView::estimated);
    EXPECT_EQ(pileRows(*model, englishTexts())[0].text,
              englishTexts().phrases().text("pile.futureEmpty"));
    session().setPanelView(PanelView::done);
    EXPECT_EQ(pileRows(*model, englishTexts())[0].text,
              englishTexts().phrases().text("pile.doneEmpty"));

    storeThings();
    session().setPanelView(PanelView::toPlace);
    EXPECT_EQ(keys(), (std::vector<std::string>{"focus t-a", "card t-b", "card t-c"}))
        << "with nothing chosen the first thing is the pile's focus";
    session().setPanelView(PanelView::planned);
    EXPECT_EQ(keys(), (std::vector<std::string>{"card t-planned"}));
}

TEST_F(PileRowsTest, ABookStillReadShowsNoRowsNotEvenTheEmptyPile) {
    storeThings();
    // Both flags are set before makeModel(), so the new model starts with its load begun but not
    // taken; takeStartedLoad() below takes it.
    loadsBeforeTheModel = true;
    takesStartedLoad = false;
    makeModel();
    session().setPanelView(PanelView::toPlace);
    EXPECT_TRUE(keys().empty());

    model->takeStartedLoad();
    EXPECT_EQ(keys(), (std::vector<std::string>{"focus t-a", "card t-b", "card t-c"}));
}

TEST_F(PileRowsTest, CompletionsGroupByMonthNewestFirst) {
    storeThings();
    session().setPanelView(PanelView::done);
    // A month's key is the year times 12 plus the month: 2025 * 12 + 2 = 24302 for February 2025,
    // and 2024 * 12 + 12 = 24300 for December 2024.
    EXPECT_EQ(keys(), (std::vector<std::string>{"title month-24302", "done o-feb",
                                                "title month-24300", "done o-dec"}));
    const auto rows = pileRows(*model, englishTexts());
    EXPECT_TRUE(rows[0].isFirst);
    EXPECT_FALSE(rows[2].isFirst);
    EXPECT_EQ(rows[0].text, "February 2025");
}

TEST_F(PileRowsTest, ArrowsStepThroughTheViewAndKeysWithNothingToActOnPass) {
    storeThings();
    struct Case {
        const char* name;
        PanelView view;
        std::optional<std::string> chosen;
        int key;
        bool handled;
        std::optional<std::string> chosenAfter;
    } cases[] = {
        {"to place, nothing chosen: Down goes to the second", PanelView::toPlace, std::nullopt,
         Qt::Key_Down, true, "t-b"},
        {"to place, nothing chosen: Up stays on the first", PanelView::toPlace, std::nullopt,
         Qt::Key_Up, true, "t-a"},
        {"planned, nothing chosen: Down chooses the first", PanelView::planned, std::nullopt,
         Qt::Key_Down, true, "t-planned"},
        {"planned, nothing chosen: Up chooses the first", PanelView::planned, std::nullopt,
         Qt::Key_Up, true, "t-planned"},
        {"Down on the last stays, taken", PanelView::toPlace, "t-c", Qt::Key_Down, true, "t-c"},
        {"a thing chosen elsewhere: the first", PanelView::planned, "t-b", Qt::Key_Down, true,
         "t-planned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session().setPanelView(c.view);
        // The cases share one session, so the selection and choice left by the case before are
        // replaced first.
        session().setSelection(std::nullopt);
        session().setChosenTrackerId(c.chosen);
        EXPECT_EQ(key(c.key), c.handled);
        EXPECT_EQ(session().chosenTrackerId(), c.chosenAfter);
    }
}

TEST_F(PileRowsTest, TheDoneViewStepsThroughCompletions) {
    storeThings();
    session().setPanelView(PanelView::done);
    // With no completion current, Up takes the newest. Each later key starts from where the one
    // before it stopped.
    EXPECT_TRUE(key(Qt::Key_Up));
    EXPECT_EQ(model->currentDoneItemId(), "o-feb");
    EXPECT_TRUE(key(Qt::Key_Down));
    EXPECT_EQ(model->currentDoneItemId(), "o-dec");
    EXPECT_TRUE(key(Qt::Key_Down));
    EXPECT_EQ(model->currentDoneItemId(), "o-dec") << "no wrap";
}

TEST_F(PileRowsTest, ReturnOpensAndSpaceBookmarksTheFocusedThing) {
    session().setPanelView(PanelView::toPlace);
    EXPECT_FALSE(key(Qt::Key_Return)) << "no focused thing";
    storeThings();
    // Space comes first because it acts on the focus without a choice having been made; Return
    // then selects the same thing.
    EXPECT_TRUE(key(Qt::Key_Space));
    EXPECT_TRUE(model->entry("t-a")->cycle().bookmarked);
    EXPECT_TRUE(key(Qt::Key_Return));
    EXPECT_EQ(session().selectedTrackerId(), "t-a");
    EXPECT_FALSE(key(Qt::Key_A));
}

} // namespace
} // namespace norvalle
