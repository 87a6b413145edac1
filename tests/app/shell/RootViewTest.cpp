#include "app/shell/RootView.hpp"

#include "app/model/session/AppSession.hpp"
#include "app/model/state/UndoManager.hpp"
#include "app/shell/ScreenSearchField.hpp"
#include "app/shell/Sidebar.hpp"
#include "app/shell/ToastOverlay.hpp"
#include "app/shell/ToastView.hpp"
#include "app/views/SearchNoResult.hpp"
#include "tests/app/shell/ShellViewFixture.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QToolButton>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class RootViewTest : public ShellViewFixture {
protected:
    void SetUp() override {
        ShellViewFixture::SetUp();
        env = environment();
    }

    std::unique_ptr<RootView> makeRoot(ViewEnvironment look) {
        env = look;
        RootView::Parts parts;
        // The table of screens is indexed by the value of the enum.
        parts.screens[static_cast<std::size_t>(Screen::todo)] = [this](QWidget* parent) {
            ++todoViewsMade;
            return new SearchNoResult(*model, env, parent);
        };
        // The add menu shows while one of its sheets has contents.
        parts.sheets.addThing = [](QWidget* parent) { return new QWidget(parent); };
        auto root =
            std::make_unique<RootView>(*model, env, NORVALLE_RESOURCE_DIR, &undo, std::move(parts));
        // Sized but not shown. A child of a hidden window never counts as visible, so tests that
        // check isVisible call show themselves.
        root->resize(1180, 800);
        return root;
    }

    ViewEnvironment env;
    // The roots get its address. They are locals of the tests, so they are gone before the fixture
    // is.
    UndoManager undo;
    int todoViewsMade = 0;
};

TEST_F(RootViewTest, TheSidebarSelectsTheModelsScreenAndNeverClearsIt) {
    auto root = makeRoot(env);
    QListWidget* list = root->sidebar()->list();
    // Rows and Screen values share their numbers, so a row can be compared with the enum directly.
    EXPECT_EQ(list->currentRow(), int(Screen::agenda));
    EXPECT_EQ(list->count(), 4);

    // Bound as a reference: the counter keeps running as the signal fires, and a copy would stay
    // at its first value.
    int& changes = count(&AppSession::screenChanged);
    list->setCurrentRow(int(Screen::todo));
    EXPECT_EQ(model->session().screen(), Screen::todo);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(todoViewsMade, 1);

    // Choosing the chosen row again, or clearing the selection, changes nothing.
    list->item(int(Screen::todo))->setSelected(true);
    // A list widget allows an empty selection, but the model always has a screen, so the sidebar
    // has to select the row again.
    list->clearSelection();
    EXPECT_EQ(model->session().screen(), Screen::todo);
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems().front(), list->item(int(Screen::todo)));

    // The other direction: a screen set in the session moves the row without a click.
    model->session().setScreen(Screen::news);
    EXPECT_EQ(list->currentRow(), int(Screen::news));
}

TEST_F(RootViewTest, AddMenuOnEveryScreenButContactsAndSearchOnTheListScreens) {
    auto root = makeRoot(env);
    root->show();
    struct Case {
        Screen screen;
        bool add;
        bool search;
    };
    // Agenda has the add menu but no search, contacts the reverse, and the other two have both, so
    // neither control can be tied to the other.
    for (const Case& c : {Case{Screen::agenda, true, false}, Case{Screen::todo, true, true},
                          Case{Screen::contacts, false, true}, Case{Screen::news, true, true}}) {
        model->session().setScreen(c.screen);
        EXPECT_EQ(root->addMenu()->isVisible(), c.add) << textOf(c.screen);
        EXPECT_EQ(root->searchField()->isVisible(), c.search) << textOf(c.screen);
    }
    // The loop ends on news, where the add menu is available to click.
    root->addMenu()->click();
    EXPECT_TRUE(model->session().isAdding());
}

// Types `text` into the root's search field as a person would, and returns the field.
QLineEdit* typeInSearch(RootView& root, const QString& text) {
    auto* field = static_cast<QLineEdit*>(root.searchField());
    field->setFocus();
    // Inserts at the cursor, so in an empty field this becomes the whole text. The signal below
    // carries the field's full text, not just the piece added.
    field->insert(text);
    emit field->textEdited(field->text());
    return field;
}

TEST_F(RootViewTest, TheSearchFieldEditsTheModelsTextWhichAScreenSwitchEmpties) {
    auto root = makeRoot(env);
    model->session().setScreen(Screen::todo);
    QLineEdit* field = typeInSearch(*root, "dentist");
    EXPECT_EQ(model->session().search(), "dentist");
    // Both the session's search and the field must empty; a text left in only one of them would
    // put the two out of step.
    model->session().setScreen(Screen::news);
    EXPECT_EQ(model->session().search(), "");
    EXPECT_EQ(field->text(), "");
}

TEST_F(RootViewTest, TheSearchFieldOffersItsClearButtonOnceItHoldsAText) {
    auto root = makeRoot(env);
    model->session().setScreen(Screen::todo);
    QLineEdit* field = typeInSearch(*root, "dentist");
    EXPECT_TRUE(field->isClearButtonEnabled()) << "a typed text";
    // QLineEdit's clear button is a tool button among its children, so exactly one is expected
    // once it is enabled.
    const auto buttons = field->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 1);
    buttons.front()->click();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(model->session().search(), "") << "the clear button empties the search";

    auto other = makeRoot(env);
    model->session().setScreen(Screen::todo);
    // Set through the session, with no typing and no focus, so the field has to react to the
    // model's text alone.
    model->session().setSearch("ficus");
    EXPECT_TRUE(static_cast<QLineEdit*>(other->searchField())->isClearButtonEnabled())
        << "a search the model holds";

    // Offered with the focus, before the first key: it then fades in with the text.
    model->session().setSearch("");
    auto focused = makeRoot(env);
    auto* empty = static_cast<QLineEdit*>(focused->searchField());
    EXPECT_FALSE(empty->isClearButtonEnabled()) << "not looked up for the first frame";
    // The window is never shown, so it gets no focus of its own; the event is sent to the field
    // directly.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(empty, &focusIn);
    EXPECT_TRUE(empty->isClearButtonEnabled());
    EXPECT_EQ(empty->text(), "");
}

TEST_F(RootViewTest, TheNoResultDescriptionHasTheTrimmedSearchAndOneFullStop) {
    const Phrases& phrases = englishTexts().phrases();
    const std::string format = phrases.text("search.noResult");
    // The expected sentences below are written out in full, so a changed phrase should stop the
    // test here rather than fail every case.
    ASSERT_EQ(format, "Nothing matches “%1”.");
    struct Case {
        const char* search;
        const char* shown;
    };
    // Space and line breaks around the search are cut, so the second case reads like the first. In
    // “Dr.” the stop inside the quotes belongs to the search, and the sentence still ends with its
    // own.
    for (const Case& c :
         {Case{"dentist", "Nothing matches “dentist”."},
          Case{"  \n dentist \r\n", "Nothing matches “dentist”."},
          Case{"Dr.", "Nothing matches “Dr.”."}, Case{"<b>x</b>", "Nothing matches “<b>x</b>”."}})
        EXPECT_EQ(searchNoResultText(phrases, c.search), c.shown) << c.search;

    auto root = makeRoot(env);
    model->session().setScreen(Screen::todo);
    model->session().setSearch("<b>bold</b>.");
    auto* empty = dynamic_cast<SearchNoResult*>(root->screenView());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->description(), "Nothing matches “<b>bold</b>.”.");
    for (auto* label : empty->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            // A QLabel left on automatic detection would take <b> for markup and show bold text
            // instead of what was typed.
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
    }
}

TEST_F(RootViewTest, EachSettingsRequestOpensTheWindowOnceAndIsCleared) {
    model->session().setIsSettingsRequested(true);
    auto root = makeRoot(env);
    // A request made before the view existed is not acted on, only cleared.
    EXPECT_FALSE(model->session().isSettingsRequested());
    int opened = 0;
    // Connected after the constructor, so only the requests that follow are counted.
    QObject::connect(root.get(), &RootView::settingsRequested, [&] { ++opened; });
    root->sidebar()->settingsButton()->click();
    EXPECT_FALSE(model->session().isSettingsRequested());
    model->session().openSettings(SettingsTab::backup);
    // One opening from the sidebar's button and one from the session. The first request has to be
    // cleared, or the second would be no change and could go unnoticed.
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(model->session().settingsTab(), SettingsTab::backup);
}

TEST_F(RootViewTest, NoBadgeWithNothingActionable) {
    auto root = makeRoot(env);
    // Nothing to count is an absent badge, nullopt, and not a zero.
    for (Screen screen : {Screen::agenda, Screen::todo, Screen::contacts, Screen::news})
        EXPECT_EQ(root->sidebar()->badge(screen), std::nullopt) << textOf(screen);
}

TEST_F(RootViewTest, TheNewsRowCountsTheUnreadArticlesOfTheReader) {
    // The day and the reader are fixed before the articles are read, so the list does not depend
    // on the date of the test run.
    model->setTodayOverride(CalendarDate::parse("2026-12-12"));
    ReaderProfile reader;
    reader.birthYear = 1960;
    model->setReaderProfile(reader);
    const auto articles = model->newsArticles();
    // With at least two articles, reading one still leaves a count above zero: 2 becomes 1.
    ASSERT_GE(articles.size(), 2u);
    auto root = makeRoot(env);
    EXPECT_EQ(root->sidebar()->badge(Screen::news), std::int64_t(articles.size()));
    model->markNewsRead(articles.front().id);
    // The badge is brought up to date by the event loop, hence the turn before the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(root->sidebar()->badge(Screen::news), std::int64_t(articles.size() - 1));
}

TEST_F(RootViewTest, TheToastShowsItsTextAndButtonsAndClosesAtOnce) {
    auto root = makeRoot(env);
    root->show();
    EXPECT_EQ(root->toasts()->toastView(), nullptr);

    int undone = 0;
    // Gives the undo button something to undo and counts how often it ran.
    undo.registerStep([&] { ++undone; });
    model->showToast("Dentist <b>done</b>", std::nullopt, Toast::Button::undo);
    ToastView* view = root->toasts()->toastView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->shownText(), "Dentist <b>done</b>");
    for (auto* label : view->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
    }
    auto* undoButton = view->findChild<QAbstractButton*>("undo");
    ASSERT_TRUE(undoButton);
    undoButton->click();
    EXPECT_EQ(undone, 1);

    model->showToast("Saved", std::nullopt, Toast::Button::none);
    // Fetched again, since the view of the first toast need not be the one that shows the second.
    view = root->toasts()->toastView();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->findChild<QAbstractButton*>("undo"));
    EXPECT_FALSE(view->findChild<QAbstractButton*>("redo"));
    view->findChild<QAbstractButton*>("close")->click();
    EXPECT_FALSE(model->toast());
    // Closing clears the model's toast and the overlay's view within the click, without a turn of
    // the loop.
    EXPECT_EQ(root->toasts()->toastView(), nullptr);
}

TEST_F(RootViewTest, ALongToastAtAnAccessibilitySizePutsItsButtonsOnASecondLine) {
    const std::string longText =
        "Dental check-up done; it comes back in about a year, around the middle of March";
    struct Case {
        TextSize size;
        std::string message;
        ToastArrangement arrangement;
    };
    // Only a long text at an accessibility size moves the buttons down; each of the other two
    // cases lacks one of these conditions.
    const Case cases[] = {
        {TextSize::accessibility3, longText, ToastArrangement::buttonsBelow},
        {TextSize::accessibility3, "Done", ToastArrangement::oneRow},
        {TextSize::large, longText, ToastArrangement::oneRow},
    };
    for (const Case& c : cases) {
        auto root = makeRoot(environment(ColorScheme::light, c.size));
        root->show();
        model->showToast(c.message, std::nullopt, Toast::Button::undo);
        ToastView* view = root->toasts()->toastView();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->arrangement(), c.arrangement) << c.message;
        // However long the text, the toast stays at least 32 narrower than the widget it lies in.
        EXPECT_LE(view->width(), root->toasts()->toastView()->parentWidget()->width() - 32);
        if (c.arrangement == ToastArrangement::buttonsBelow) {
            auto* close = view->findChild<QAbstractButton*>("close");
            // Trailing edge of the second line.
            EXPECT_GT(close->mapTo(view, QPoint()).x(), view->width() / 2);
        }
    }
}

} // namespace
} // namespace norvalle

namespace norvalle {
namespace {

TEST_F(RootViewTest, AToastMasksDuringACaptureAndFadesOutWhenCleared) {
    auto root = makeRoot(environment());
    root->show();
    // The second argument is the text to show instead while the model is masked for a capture.
    model->showToast("Dentist booked", std::string("Booked"), Toast::Button::none);
    QCoreApplication::processEvents();
    ToastView* view = root->toasts()->toastView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->shownText(), "Dentist booked");
    model->setMaskedForCapture(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->shownText(), "Booked");
    // The name read out by assistive technology has to be masked too, or it would still give the
    // full text.
    EXPECT_EQ(view->accessibleName(), "Booked");

    model->clearToast();
    QCoreApplication::processEvents();
    // The overlay gives up the view at once, while the widget lives on under the name leavingToast
    // until its fade is over.
    EXPECT_FALSE(root->toasts()->toastView());
    ASSERT_TRUE(root->findChild<ToastView*>("leavingToast")) << "still fading out";
    QElapsedTimer waited;
    waited.start();
    // Ends as soon as the widget is gone. The limit of 2000 ms only keeps a fade that never
    // finishes from hanging the test, and the check after the loop then fails.
    while (root->findChild<ToastView*>("leavingToast") && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(root->findChild<ToastView*>("leavingToast"));
}

} // namespace
} // namespace norvalle
