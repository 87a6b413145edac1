/*
 * Checks which entries the context menu of an agenda item gets and what triggering them does to
 * the model. The fixture holds one menu at a time: entries() fills a new one for an item, and
 * texts() and trigger() work on whatever menu is held at that moment. The expected "Show in"
 * entries are worked out from the model by showIn(), so they follow the panel view that is set
 * when it is called.
 */
#include "app/items/AgendaItemMenu.hpp"

#include "app/items/PanelViewMenuItems.hpp"
#include "app/model/session/AppSession.hpp"
#include "tests/app/items/ItemsFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

class AgendaItemMenuTest : public ItemsFixture {
protected:
    std::unique_ptr<QMenu> menu;

    void SetUp() override {
        ItemsFixture::SetUp();
        menu = std::make_unique<QMenu>();
    }

    std::vector<std::string> entries(const AgendaItemMenuFor& item) {
        // A new menu for each item, so that the texts returned are those of this item alone when a
        // test calls this in a loop.
        menu = std::make_unique<QMenu>();
        addAgendaItemMenu(*menu, *model, environment(), item);
        return texts();
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> texts;
        for (QAction* action : menu->actions())
            texts.push_back(action->isSeparator() ? "--" : action->text().toStdString());
        return texts;
    }
    // Runs the first action whose text matches exactly, including the "…" and the curly quotes.
    // The menu stays filled afterwards, so a test can trigger a second entry of the same menu.
    void trigger(const std::string& text) {
        for (QAction* action : menu->actions())
            if (action->text().toStdString() == text)
                return action->trigger();
        // FAIL() returns only from this helper: the test is marked as failed but goes on with its
        // next line.
        FAIL() << "no entry " << text;
    }
    // The "Show in" entries the thing gets from the panel's view now.
    std::vector<std::string> showIn(const std::string& trackerId) {
        std::vector<std::string> texts;
        // Keeps the order of panelViews() and leaves out the view the panel already shows. The
        // result therefore changes once an entry has turned the panel.
        for (PanelView view : model->panelViews(trackerId))
            if (view != model->session().panelView())
                texts.push_back("Show in " + model->panelViewTitle(view));
        return texts;
    }
    // Takes the first list by value, since it is extended in place and returned; b and c follow in
    // that order.
    static std::vector<std::string> joined(std::vector<std::string> a,
                                           const std::vector<std::string>& b,
                                           const std::vector<std::string>& c = {}) {
        a.insert(a.end(), b.begin(), b.end());
        a.insert(a.end(), c.begin(), c.end());
        return a;
    }
};

TEST_F(AgendaItemMenuTest, EntriesByWhatTheItemStandsFor) {
    const AgendaEvent booked = timedEvent("2025-03-20", 540, 600);
    const AgendaEvent readOnly = storedEvent("2025-03-18", 720, 780, "cal-holidays");
    const AgendaEvent own = timedEvent("2025-03-18", 600, 660);
    // Must come before the table: the showIn() calls in it run while the array is being
    // initialised and leave out the view set here.
    model->session().setPanelView(PanelView::toPlace);
    // The optional title and event decide part of the menu: with neither, the same booking loses
    // "Edit…" and "Open “Boiler”" but keeps "Delete". The completion's title is "Ficus." with a
    // full stop, and the entry must repeat it unchanged. An empty list means that no entry is
    // added at all.
    struct Case {
        const char* name;
        AgendaItemMenuFor item;
        std::vector<std::string> expected;
    } cases[] = {
        {"a booking with its event and title",
         {Selection{Selection::Booking{"t-boiler"}}, "Boiler", booked},
         joined({"Edit…", "Open “Boiler”"}, showIn("t-boiler"), {"--", "Delete"})},
        {"a booking without event or title",
         {Selection{Selection::Booking{"t-boiler"}}, std::nullopt, std::nullopt},
         joined(showIn("t-boiler"), {"--", "Delete"})},
        {"an event of the app's side",
         {Selection{Selection::EventItem{own}}, "Concert", std::nullopt},
         {"Edit…", "Delete"}},
        {"a read-only calendar event",
         {Selection{Selection::EventItem{readOnly}}, "Standup", std::nullopt},
         {"Show event"}},
        {"a band", {Selection{Selection::Band{"t-boiler"}}, "Boiler", std::nullopt}, {}},
        {"a completion",
         {Selection{Selection::Done{"o-done"}}, "Ficus.", std::nullopt},
         joined({"Open “Ficus.”"}, showIn("t-ficus"), {"--", "Not done after all"})},
        {"a completion whose slot is gone",
         {Selection{Selection::Done{"o-gone"}}, "Ficus", std::nullopt},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(entries(c.item), c.expected);
    }
}

TEST_F(AgendaItemMenuTest, DeleteActsOnTheItemUnderThePointerNotThePreviousSelection) {
    // Selects a different item from the one the menu is made for, so a "Delete" that followed the
    // selection would touch the completion and leave the booking, failing both checks below.
    model->session().setSelection(Selection{Selection::Done{"o-done"}});
    entries({Selection{Selection::Booking{"t-boiler"}}, "Boiler", std::nullopt});
    trigger("Delete");
    EXPECT_EQ(model->entry("t-boiler")->cycle().appointmentDate, std::nullopt);
    EXPECT_TRUE(model->doneSlot("o-done")) << "the completion selected before stays";
}

TEST_F(AgendaItemMenuTest, TheEntriesOpenEditShowAndTakeBack) {
    const AgendaEvent readOnly = storedEvent("2025-03-18", 720, 780, "cal-holidays");
    entries({Selection{Selection::EventItem{readOnly}}, std::nullopt, std::nullopt});
    trigger("Show event");
    // An assertion rather than an expectation, because the next line dereferences the optional
    // sheet. std::get then throws if the sheet is of another kind than Edit.
    ASSERT_TRUE(model->session().eventSheet());
    EXPECT_EQ(std::get<EventSheet::Edit>(model->session().eventSheet()->value).event, readOnly);
    model->session().setEventSheet(std::nullopt);

    entries({Selection{Selection::Done{"o-done"}}, "Ficus", std::nullopt});
    trigger("Open “Ficus”");
    EXPECT_EQ(model->session().selectedTrackerId(), "t-ficus");
    // Undoes the effect of "Open", then goes on with the same menu, whose entries are still those
    // of "o-done".
    model->session().setSelectedTrackerId(std::nullopt);
    trigger("Not done after all");
    EXPECT_FALSE(model->doneSlot("o-done"));
}

TEST_F(AgendaItemMenuTest, ShowInChoosesTheThingAndTurnsThePanel) {
    model->session().setPanelView(PanelView::toPlace);
    const std::vector<PanelView> holding = model->panelViews("t-ficus");
    // The entry triggered below exists only if the done view lists this thing and is not the
    // current view, which is toPlace here.
    ASSERT_TRUE(std::find(holding.begin(), holding.end(), PanelView::done) != holding.end());
    addPanelViewMenuItems(*menu, *model, environment(), "t-ficus");
    // Compared before the trigger, since turning the panel to the done view changes what showIn()
    // returns.
    EXPECT_EQ(texts(), showIn("t-ficus"));
    trigger("Show in " + model->panelViewTitle(PanelView::done));
    EXPECT_EQ(model->session().chosenTrackerId(), "t-ficus");
    EXPECT_EQ(model->session().panelView(), PanelView::done);

    // The old menu still holds the entries for "t-ficus", so the check for an empty one needs a
    // new menu.
    menu = std::make_unique<QMenu>();
    addPanelViewMenuItems(*menu, *model, environment(), "t-gone");
    EXPECT_TRUE(menu->actions().isEmpty()) << "a thing no view lists";
}

} // namespace
} // namespace norvalle
