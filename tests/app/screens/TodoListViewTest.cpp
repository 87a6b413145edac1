/*
 * Drives the to-do screen with clicks, keys and searches, and checks the rows, the page shown and
 * the session's ids that result. The chosen id marks the row that carries the buttons, while the
 * selected id is the thing opened. Most tests call storeThings for one thing in each urgency
 * group. Changes to the model or session reach the screen through the event loop, so a test
 * settles before it looks at the rows or the page. The last test draws the screen to pictures in
 * several looks.
 */
#include "app/screens/TodoListView.hpp"

#include "app/backup/BackupOfferCard.hpp"
#include "app/backup/ReturningUserBlock.hpp"
#include "app/pile/CardActions.hpp"
#include "app/pile/CardButton.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/screens/TodoEmptyView.hpp"
#include "app/screens/TodoLists.hpp"
#include "app/screens/TodoRowDelegate.hpp"
#include "app/views/SearchNoResult.hpp"
#include "core/agenda/Offers.hpp"
#include "tests/app/screens/TodoFixture.hpp"
#include "tests/support/TestTexts.hpp"

#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace norvalle {
namespace {

class TodoListViewTest : public TodoFixture {
protected:
    // A chosen row's rectangle also holds its buttons, so the point is taken from the line's part
    // of it alone.
    static QPoint lineCentre(const TodoListView& view, const std::string& key) {
        return view.list()->delegate().lineRect(view.list()->rowRect(key)).center().toPoint();
    }
    // The event goes to the viewport, because a scroll area's content gets its mouse events there.
    static void click(TodoListView& view, const std::string& key) {
        QTest::mouseClick(view.list()->viewport(), Qt::LeftButton, {}, lineCentre(view, key));
        settle();
    }
    // Finds the button by its English label, so the view must be in English. A row must already be
    // chosen, as chosenRow is used without a check; the result is null when no button has that
    // text.
    static QPushButton* actionButton(TodoListView& view, std::string_view key) {
        const QString text = QString::fromStdString(englishTexts().phrases().text(key));
        for (QPushButton* button :
             view.list()->chosenRow()->actions()->findChildren<QPushButton*>())
            if (button->text() == text)
                return button;
        return nullptr;
    }
    // Presses the button whose English label matches, and nothing when none does.
    static void answer(QMessageBox& question, std::string_view key) {
        const QString text = QString::fromStdString(englishTexts().phrases().text(key));
        for (QAbstractButton* button : question.buttons())
            if (button->text() == text)
                button->click();
        settle();
    }
};

TEST_F(TodoListViewTest, GroupsByUrgencyAndTheSearchLooksInTitlesPeopleAndCategories) {
    // Counted from 14 March 2025, t-month is next due on 1 April, 18 days on, t-quarter on 1 May,
    // 48 days on, and t-later on 1 March 2026, so each lands in a different group.
    storeThings();
    ASSERT_EQ(model->entry("t-late")->cycle().urgency, Urgency::late);
    const auto view = makeView();
    // A search of spaces counts as none, and case is ignored. The words of one search may match in
    // different fields: in "health ann" the first is a category and the second a first name. A
    // group left without a match loses its title row too.
    const struct {
        const char* search;
        std::vector<std::string> rows;
    } cases[] = {
        {"",
         {"group:now", "t-late", "group:month", "t-month", "group:quarter", "t-quarter",
          "group:later", "t-later"}},
        {"  ",
         {"group:now", "t-late", "group:month", "t-month", "group:quarter", "t-quarter",
          "group:later", "t-later"}},
        {"FICUS", {"group:now", "t-late"}},
        {"lee", {"group:later", "t-later"}},     // whom it is for
        {"car", {"group:quarter", "t-quarter"}}, // its category's name
        {"health ann", {"group:later", "t-later"}},
    };
    // One view goes through the searches in turn, so "lee" must also bring back a row that "FICUS"
    // removed.
    for (const auto& c : cases) {
        model->session().setSearch(c.search);
        settle();
        EXPECT_EQ(rowKeys(*view), c.rows) << c.search;
        EXPECT_EQ(view->shownPage(), view->list()) << c.search;
    }
}

TEST_F(TodoListViewTest, TheMonthGroupIsNamedForTheNextThirtyDaysNotTheCalendarMonth) {
    // In December a thing due on January 14 is in the month group (its window opens
    // within 30 days): the group's title must not say "this month".
    model->setTodayOverride(day("2025-12-20"));
    // Yearly and last done on 14 January 2025, it is due again 25 days after the day set above.
    store(thing("t-boiler", "Service the boiler", DateDuration::make(1, 0, 0, 0)),
          {ActionFixture::doneOn("o-b", "2025-01-14")});
    const Cycle cycle = model->entry("t-boiler")->cycle();
    ASSERT_EQ(cycle.urgency, Urgency::month);
    ASSERT_EQ(cycle.dueDate, day("2026-01-14"));
    const struct {
        const char* language;
        const char* title;
    } cases[] = {{"en", "Within a month"}, {"fr", "D'ici un mois"}};
    for (const auto& c : cases) {
        // The titles come from the phrases passed in, so both languages are checked over one model
        // without making a view.
        const TodoLists lists = TodoLists::of(*model, textsIn(c.language).phrases(), nullptr);
        ASSERT_EQ(lists.groups().size(), 1u) << c.language;
        EXPECT_EQ(lists.groups()[0].id, "month") << c.language;
        EXPECT_EQ(lists.groups()[0].title, c.title) << c.language;
    }
}

TEST_F(TodoListViewTest, NothingToDoShowsTheEmptyViewAndAFruitlessSearchTheNoResult) {
    // The second factory makes what the empty view offers a new user. A label is enough here, as
    // the test asks whether it is there and not what it holds. The first factory, for the backup
    // offer's card, is left empty.
    const auto empty = makeView({{}, [](QWidget* parent) { return new QLabel("back", parent); }});
    EXPECT_EQ(empty->shownPage(), empty->emptyView());
    EXPECT_TRUE(model->isNewUser());
    EXPECT_TRUE(empty->emptyView()->returningUser()) << "a new user is offered the way back";
    model->session().setSearch("ficus");
    settle();
    EXPECT_EQ(empty->shownPage(), empty->emptyView()) << "nothing to do is not a fruitless search";

    // The things arrive while the view is shown, so it has to change page and drop the returning
    // user's part by itself.
    storeThings();
    settle();
    EXPECT_FALSE(empty->emptyView()->returningUser()) << "no longer a new user";
    EXPECT_EQ(empty->shownPage(), empty->list());
    model->session().setSearch("zebra.");
    settle();
    EXPECT_EQ(empty->shownPage(), empty->noResult());
    // The expected sentence is built from the same search, full stop included, so this checks that
    // the view passes the search on unchanged, not the wording itself.
    EXPECT_EQ(empty->noResult()->description().toStdString(),
              searchNoResultText(englishTexts().phrases(), "zebra."));
}

TEST_F(TodoListViewTest, TheWayBackInIsDrawnWholeAtEveryTextSize) {
    for (TextSize size : {TextSize::large, TextSize::accessibility3}) {
        const ViewEnvironment env = screenEnvironment(ColorScheme::light, size, "fr");
        const auto view = makeView(
            {{}, [&](QWidget* parent) { return new ReturningUserBlock(*model, env, parent); }},
            env);
        QWidget* block = view->emptyView()->returningUser();
        ASSERT_NE(block, nullptr);
        // The cast holds because the factory above makes no other type.
        const QPushButton* button = static_cast<ReturningUserBlock*>(block)->returningButton();
        // The block keeps to its maximum width unless the button's label needs more; then the
        // button's width is the limit, so a long label at a large size widens the block.
        EXPECT_LE(block->width(),
                  std::max(ReturningUserBlock::maximumWidth, button->sizeHint().width()));
        EXPECT_GE(button->width(), button->sizeHint().width()) << "its label is not cut";
        // The centre of a QRect is a whole pixel, so rounding can put the two centres one apart.
        EXPECT_NEAR(block->geometry().center().x(), view->emptyView()->rect().center().x(), 1)
            << "centred";
        for (QWidget* part : block->findChildren<QWidget*>()) {
            // Wrapped text needs a height that depends on the width it was given. A part without
            // such a height counts as 0 here, which leaves its minimum size hint to decide.
            const int needed = part->hasHeightForWidth() ? part->heightForWidth(part->width()) : 0;
            EXPECT_GE(part->height(), std::max(needed, part->minimumSizeHint().height()))
                << part->metaObject()->className() << " at size " << static_cast<int>(size);
            EXPECT_TRUE(block->rect().contains(part->geometry())) << "inside the block";
        }
    }
}

TEST_F(TodoListViewTest, TheBackupOfferStandsFirstOnlyWhileNothingIsSearched) {
    // The offer is set before the model is made again, and the things are stored after, so that
    // they go into the new model.
    backupOffer = {2, {7}};
    remakeModel();
    storeThings();
    ASSERT_TRUE(model->backupOfferNext());
    const auto view = makeView({[](QWidget* parent) { return new QLabel("offer", parent); }, {}});
    EXPECT_EQ(rowKeys(*view).front(), "backup-offer");
    ASSERT_TRUE(view->list()->offerCard());
    EXPECT_TRUE(view->list()->offerCard()->isVisible());
    // The card is a widget laid over the row kept for it, so it has to lie within that row.
    EXPECT_TRUE(
        view->list()->rowRect("backup-offer").contains(view->list()->offerCard()->geometry()));
    model->session().setSearch("ficus");
    settle();
    EXPECT_EQ(rowKeys(*view), (std::vector<std::string>{"group:now", "t-late"}));
    // The card is hidden with its row and not destroyed, so offerCard can still be used.
    EXPECT_FALSE(view->list()->offerCard()->isVisible());
}

TEST_F(TodoListViewTest, OnlyTheChosenRowHasItsButtonsAndReadsAsSelected) {
    storeThings();
    const auto view = makeView();
    EXPECT_FALSE(view->list()->chosenRow()) << "nothing chosen";
    click(*view, "t-month");
    EXPECT_EQ(model->session().chosenTrackerId(), "t-month");
    ASSERT_TRUE(view->list()->chosenRow());
    EXPECT_EQ(view->list()->chosenRow()->trackerId(), "t-month");
    EXPECT_TRUE(view->list()->rowRect("t-month").contains(view->list()->chosenRow()->geometry()));
    EXPECT_EQ(view->list()->chosenRow()->findChildren<CardButton*>().size(), 2);

    // Reads the list as a screen reader would: one child alone may report itself selected, and its
    // name must hold the title of the chosen thing.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view->list());
    ASSERT_TRUE(list);
    QStringList selected;
    for (int i = 0; i < list->childCount(); ++i)
        if (list->child(i)->state().selected)
            selected << list->child(i)->text(QAccessible::Name);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_TRUE(selected.front().contains("Sweep the chimney")) << selected.front().toStdString();

    model->session().setChosenTrackerId("t-later");
    settle();
    EXPECT_EQ(view->list()->chosenRow()->trackerId(), "t-later") << "the buttons moved";
    // A chosen row's widget left from the earlier choice may remain in the viewport, but only one
    // may be visible.
    int chosenRows = 0;
    for (QObject* child : view->list()->viewport()->children())
        if (auto* row = dynamic_cast<TodoChosenRow*>(child))
            chosenRows += row->isVisible();
    EXPECT_EQ(chosenRows, 1);
    // Taken from the row chosen now. The two clicks below rely on the order, share first and edit
    // second.
    const auto buttons = view->list()->chosenRow()->findChildren<CardButton*>();
    buttons[1]->click(); // edit
    EXPECT_EQ(model->session().selectedTrackerId(), "t-later");
    EXPECT_EQ(model->session().thingQuestion(), std::nullopt);
    // Cleared so that the share button has to set the id itself; otherwise the next check would
    // pass on what edit left behind.
    model->session().setSelectedTrackerId(std::nullopt);
    buttons[0]->click(); // share
    EXPECT_EQ(model->session().selectedTrackerId(), "t-later");
    EXPECT_EQ(model->session().thingQuestion(), ThingQuestion::share);
}

TEST_F(TodoListViewTest, RowsUpdateByKeyAndTheChosenRowStaysWhileItsThingDoesNotChange) {
    storeThings();
    const auto view = makeView();
    click(*view, "t-month");
    // A QPointer turns null when its widget is deleted, so the comparisons below tell a kept row
    // from one made again, even at the same address.
    const QPointer<TodoChosenRow> chosen = view->list()->chosenRow();
    ASSERT_TRUE(chosen);
    const TodoListModel& rows = view->list()->rows();
    // A model reset makes a view drop its indexes and selection, so changes must arrive row by row
    // instead. Each dataChanged adds the first row of its range to the list.
    int resets = 0;
    std::vector<int> changed;
    QObject::connect(&rows, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&rows, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from) { changed.push_back(from.row()); });

    Tracker gutters = model->entry("t-quarter")->tracker();
    gutters.title = "Clean the gutters twice";
    // store writes the occurrences along with the thing, so the day it was done is passed again
    // beside the new title.
    store(gutters, {ActionFixture::doneOn("o-q", "2025-02-01")});
    settle();
    // Its row is 5: three group titles and two things stand before it. A second signal, even for
    // the same row, would fail the comparison.
    EXPECT_EQ(changed, std::vector<int>{*rows.rowOf("t-quarter")}) << "only its row";
    EXPECT_EQ(view->list()->chosenRow(), chosen.data()) << "another thing changed";

    model->session().setSearch("chimney");
    settle();
    EXPECT_EQ(rowKeys(*view), (std::vector<std::string>{"group:month", "t-month"}));
    EXPECT_EQ(view->list()->chosenRow(), chosen.data()) << "the search keeps the chosen row";
    model->session().setSearch("");
    settle();
    // Four group titles and four things.
    EXPECT_EQ(rowKeys(*view).size(), 8u);
    EXPECT_EQ(resets, 0);

    Tracker chimney = model->entry("t-month")->tracker();
    chimney.title = "Sweep both chimneys";
    store(chimney, {ActionFixture::doneOn("o-m", "2025-03-01")});
    settle();
    // Asked of the list again, since the widget held in chosen may be gone once its own thing has
    // changed.
    ASSERT_TRUE(view->list()->chosenRow());
    EXPECT_EQ(view->list()->chosenRow()->entry().tracker().title, "Sweep both chimneys")
        << "made again with the changed thing";
}

TEST_F(TodoListViewTest, AClickOnARowsRibbonBookmarksWithoutChoosing) {
    storeThings();
    const auto view = makeView();
    const Entry month = *model->entry("t-month");
    // The ribbon click means something only if the thing can be bookmarked in its present cycle,
    // so that is required first.
    ASSERT_TRUE(Offers::make(month.cycle(), month.tracker().rule).bookmark);
    const QPoint ribbon =
        view->list()->delegate().ribbonRect(view->list()->rowRect("t-month")).center().toPoint();
    QTest::mouseClick(view->list()->viewport(), Qt::LeftButton, {}, ribbon);
    settle();
    // Read from the model again, because month is a copy taken before the click.
    EXPECT_TRUE(model->entry("t-month")->cycle().bookmarked);
    EXPECT_EQ(model->session().chosenTrackerId(), std::nullopt);
}

TEST_F(TodoListViewTest, ArrowsWalkAcrossTheGroupsAndReturnOrADoubleClickOpens) {
    storeThings();
    const auto view = makeView();
    view->list()->setFocus();
    // Nothing is chosen yet, so the first Down lands on the first thing and passes over the title
    // row above it.
    QTest::keyClick(view->list(), Qt::Key_Down);
    EXPECT_EQ(model->session().chosenTrackerId(), "t-late");
    QTest::keyClick(view->list(), Qt::Key_Down);
    EXPECT_EQ(model->session().chosenTrackerId(), "t-month") << "from now into this month";
    // Down reaches t-quarter and Up comes back over the same group title, so titles are skipped
    // both ways.
    QTest::keyClick(view->list(), Qt::Key_Down);
    QTest::keyClick(view->list(), Qt::Key_Up);
    EXPECT_EQ(model->session().chosenTrackerId(), "t-month");
    QTest::keyClick(view->list(), Qt::Key_Return);
    EXPECT_EQ(model->session().selectedTrackerId(), "t-month");

    // Cleared so that the double click has to open a thing itself.
    model->session().setSelectedTrackerId(std::nullopt);
    settle();
    const QPoint at = lineCentre(*view, "t-quarter");
    // A mouse sends a press and a release before the double-click event, so the handling of a
    // single click runs first here too.
    QTest::mousePress(view->list()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->list()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->list()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(model->session().chosenTrackerId(), "t-quarter");
    EXPECT_EQ(model->session().selectedTrackerId(), "t-quarter");
}

TEST_F(TodoListViewTest, DoneAsksFirstAndItsConfirmationIsOneUndoStep) {
    storeThings();
    const auto view = makeView();
    model->session().setChosenTrackerId("t-late");
    settle();
    ASSERT_TRUE(actionButton(*view, "action.done"));
    actionButton(*view, "action.done")->click();
    // The question does not block: click has already returned, and the test answers it itself.
    QMessageBox* question = view->list()->chosenRow()->doneConfirmation();
    ASSERT_TRUE(question);
    answer(*question, "done.cancel");
    EXPECT_EQ(model->entry("t-late")->cycle().lastDoneOn, std::nullopt) << "cancelled";
    // storeThings emptied the undo manager, so any step found here would come from the cancelled
    // question.
    EXPECT_FALSE(undo.canUndo());

    actionButton(*view, "action.done")->click();
    // Fetched again after the second click, as the first question has been answered and may be
    // gone.
    question = view->list()->chosenRow()->doneConfirmation();
    ASSERT_TRUE(question);
    answer(*question, "done.confirm");
    EXPECT_EQ(model->entry("t-late")->cycle().lastDoneOn, day("2025-03-14")) << "done today";
    // Had the confirmation been recorded as several steps, one undo would leave others behind and
    // canUndo would stay true below.
    ASSERT_TRUE(undo.undo());
    settle();
    EXPECT_EQ(model->entry("t-late")->cycle().lastDoneOn, std::nullopt);
    EXPECT_FALSE(undo.canUndo()) << "one step";
}

} // namespace
} // namespace norvalle

namespace norvalle {
namespace {

TEST_F(TodoListViewTest, TheGalleryShowsTheScreenInEveryLook) {
    backupOffer = {2, {7}};
    remakeModel();
    // Drawn before storeThings, while the model holds nothing to do. The four looks pair each
    // scheme with each size, each scheme with each language, and each size with each language,
    // without drawing all eight combinations.
    const struct {
        ColorScheme scheme;
        TextSize size;
        const char* language;
        const char* name;
    } emptyLooks[] = {
        {ColorScheme::light, TextSize::large, "en", "en-light"},
        {ColorScheme::dark, TextSize::large, "fr", "fr-dark"},
        {ColorScheme::light, TextSize::accessibility3, "fr", "fr-light-ax3"},
        {ColorScheme::dark, TextSize::accessibility3, "en", "en-dark-ax3"},
    };
    for (const auto& look : emptyLooks) {
        // The window is the view's parent and deletes it at the end of each turn.
        QWidget window;
        window.resize(760, 600);
        const ViewEnvironment env = screenEnvironment(look.scheme, look.size, look.language);
        applyLook(window, env);
        (new TodoListView(
             *model, env,
             {{}, [&](QWidget* parent) { return new ReturningUserBlock(*model, env, parent); }},
             &window))
            ->resize(window.size());
        settle();
        // This checks only that a picture was made; how it looks is for whoever opens it.
        EXPECT_FALSE(shoot(window, std::string("todo-empty-") + look.name).isNull());
    }
    storeThings();
    const struct {
        ColorScheme scheme;
        TextSize size;
        const char* language;
        const char* name;
    } looks[] = {
        {ColorScheme::light, TextSize::large, "en", "en-light"},
        {ColorScheme::dark, TextSize::large, "fr", "fr-dark"},
        {ColorScheme::light, TextSize::accessibility3, "fr", "fr-light-ax3"},
        {ColorScheme::dark, TextSize::accessibility3, "en", "en-dark-ax3"},
    };
    for (const auto& look : looks) {
        // The turn before ended on the search "zebra", which would leave this one on the no-result
        // page.
        model->session().setSearch("");
        model->session().setChosenTrackerId("t-month");
        QWidget window;
        window.resize(760, 820);
        const ViewEnvironment env = screenEnvironment(look.scheme, look.size, look.language);
        applyLook(window, env);
        auto* screen = new TodoListView(
            *model, env,
            {[&](QWidget* parent) { return new BackupOfferCard(*model, env, parent); },
             [&](QWidget* parent) { return new ReturningUserBlock(*model, env, parent); }},
            &window);
        screen->resize(window.size());
        settle();
        EXPECT_FALSE(shoot(window, std::string("todo-") + look.name).isNull());
        // The same screen goes on to the second picture, so its no-result page is reached from a
        // filled list.
        model->session().setSearch("zebra");
        settle();
        EXPECT_FALSE(shoot(window, std::string("todo-noresult-") + look.name).isNull());
    }
}

} // namespace
} // namespace norvalle
