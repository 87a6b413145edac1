/*
 * Builds the menu bar of the main window and carries each command to its receiver: the model's
 * session, the undo manager, or a signal for settings, quit, about and the pages of the site. The
 * tests find actions by their text key and trigger them directly, except where the Alt letters
 * need a real key press. The commands for new items follow the session and the listing, and they
 * catch up when the event loop runs, so those tests process events between a change and its check.
 */
#include "app/shell/AppMenus.hpp"

#include "app/model/session/AppSession.hpp"
#include "app/model/state/UndoManager.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "tests/app/shell/ShellViewFixture.hpp"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class AppMenusTest : public ShellViewFixture {
protected:
    void SetUp() override {
        ShellViewFixture::SetUp();
        env = environment();
    }

    // Takes env as it stands at the call, so a test that wants another language sets env first.
    // Each call makes a new window and points menus at the new bar.
    AppMenus& install(NewItemCommands offered = {.newThing = true, .newEvent = true}) {
        window = std::make_unique<QMainWindow>();
        menus =
            new AppMenus(*window->menuBar(), *model, env, "www.norvalle.example", &undo, offered);
        QObject::connect(menus, &AppMenus::sitePageRequested,
                         [this](const QUrl& url) { opened.push_back(url); });
        return *menus;
    }

    ViewEnvironment env;
    std::unique_ptr<QMainWindow> window;
    UndoManager undo;
    // Not owned by this pointer. It is of use only until the next install() replaces the window
    // and its bar.
    AppMenus* menus = nullptr;
    std::vector<QUrl> opened;
};

TEST_F(AppMenusTest, FourMenusWithTheirShortcuts) {
    install();
    QStringList titles;
    for (QAction* menu : window->menuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Help"}));
    struct Case {
        const char* key;
        QKeySequence keys;
    };
    // An empty QKeySequence demands that the item has no shortcut at all.
    const Case cases[] = {
        {"menu.newTracker", QKeySequence("Ctrl+N")},
        {"menu.newEvent", QKeySequence("Ctrl+Shift+N")},
        {"menu.settings", QKeySequence("Ctrl+,")},
        {"menu.quit", QKeySequence("Ctrl+Q")},
        {"mode.day", QKeySequence("Ctrl+1")},
        {"mode.week", QKeySequence("Ctrl+2")},
        {"mode.month", QKeySequence("Ctrl+3")},
        {"mode.year", QKeySequence("Ctrl+4")},
        {"menu.guide", QKeySequence("F1")},
        {"menu.officialSite", QKeySequence()},
        {"menu.checkForUpdates", QKeySequence()},
        {"menu.about", QKeySequence()},
    };
    for (const Case& c : cases) {
        QAction* action = menus->action(c.key);
        // Stops here on an unknown key, because the next line would use a null pointer.
        ASSERT_TRUE(action) << c.key;
        EXPECT_EQ(action->shortcut(), c.keys) << c.key;
    }
    // Nothing checks for updates on Linux.
    EXPECT_FALSE(menus->action("menu.checkForUpdates")->isEnabled());
}

// As Linux desktops expect: in English and in French, every menu of the bar and every
// item of a menu has a letter of its own, and Alt with a menu's letter opens it.
TEST_F(AppMenusTest, EveryMenuAndItemHasItsOwnAltLetterInBothLanguages) {
    // The number beside a key is the menu's place in the bar, counted from 0: Alt+V has to open
    // the third menu in English, and Alt+P the third in French.
    const struct {
        const char* language;
        QStringList titles;
        // Two menus that Alt and their letter open.
        std::pair<Qt::Key, int> opens[2];
    } cases[] = {
        {"en", {"File", "Edit", "View", "Help"}, {{Qt::Key_F, 0}, {Qt::Key_V, 2}}},
        {"fr", {"Fichier", "Édition", "Présentation", "Aide"}, {{Qt::Key_F, 0}, {Qt::Key_P, 2}}},
    };
    for (const auto& c : cases) {
        // The titles come from env, so the language must change before the menus are installed
        // again.
        env = environment(ColorScheme::light, TextSize::large, c.language);
        install();
        // Checks one list of actions. mnemonic() turns "&File" into Alt+F and gives an empty
        // sequence for a text with no marked letter. The set is new at each call, so two menus may
        // use the same letter but two items of one menu may not.
        const auto letters = [&](const QList<QAction*>& actions, const std::string& where) {
            QSet<QKeySequence> taken;
            for (QAction* action : actions) {
                // Separators and hidden items cannot be chosen by a letter, so they need none.
                if (action->isSeparator() || !action->isVisible())
                    continue;
                const QKeySequence letter = QKeySequence::mnemonic(action->text());
                EXPECT_FALSE(letter.isEmpty())
                    << c.language << " " << where << ": " << action->text().toStdString();
                EXPECT_FALSE(taken.contains(letter))
                    << c.language << " " << where << ": " << action->text().toStdString();
                taken.insert(letter);
            }
        };
        QStringList titles;
        for (QAction* menu : window->menuBar()->actions()) {
            titles << withoutMnemonic(menu->text());
            letters(menu->menu()->actions(), withoutMnemonic(menu->text()).toStdString());
        }
        EXPECT_EQ(titles, c.titles) << c.language;
        // The titles of the bar share one set of letters too, since Alt reaches them all from the
        // window.
        letters(window->menuBar()->actions(), "the bar");

        window->show();
        for (const auto& [key, index] : c.opens) {
            QMenu* menu = window->menuBar()->actions().at(index)->menu();
            // Alt and a letter act in the active window.
            QApplication::setActiveWindow(window.get());
            QCoreApplication::processEvents();
            // The menu must be closed before the key press, or finding it open afterwards would
            // prove nothing.
            ASSERT_FALSE(menu->isVisible());
            QTest::keyClick(window.get(), key, Qt::AltModifier);
            EXPECT_TRUE(menu->isVisible())
                << c.language << ": Alt+" << QKeySequence(key).toString().toStdString();
            // An open menu takes the keyboard, so it is closed before the next letter is sent to
            // the window.
            menu->close();
            QCoreApplication::processEvents();
        }
    }
}

TEST_F(AppMenusTest, AModeShowsTheAgendaFirstAndIsSetAgainWhenAlreadyShown) {
    install();
    model->session().setScreen(Screen::contacts);
    menus->action("mode.month")->trigger();
    EXPECT_EQ(model->session().screen(), Screen::agenda);
    EXPECT_EQ(model->session().agendaMode(), AgendaMode::month);

    model->session().setAgendaMode(AgendaMode::week);
    model->session().setFocusDay(CalendarDate::fromComponents(2025, 3, 20));
    // Week is the mode already, so this checks that choosing it a second time keeps it.
    menus->action("mode.week")->trigger();
    EXPECT_EQ(model->session().agendaMode(), AgendaMode::week);
}

TEST_F(AppMenusTest, NewItemsOpenTheirSheets) {
    install();
    menus->action("menu.newTracker")->trigger();
    EXPECT_TRUE(model->session().isAdding());
    // An open sheet greys both commands, and a disabled action ignores trigger(), so the first
    // sheet is closed before the second command is tried.
    model->session().setIsAdding(false);
    menus->action("menu.newEvent")->trigger();
    EXPECT_TRUE(model->session().eventSheet().has_value());
}

// Each input of the open-sheet test greys both commands as soon as it is set, with no
// menu opened, and frees them when it is cleared.
TEST_F(AppMenusTest, NewItemsAreGreyedWhileAnySheetOrPendingAnswerIsOpen) {
    // The "detail" case needs this thing in the listing: selecting an id that is not listed opens
    // no sheet and would grey nothing.
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        state.trackers.insert_or_assign(
            "t-ficus", Stamped<Tracker>(
                           ActionFixture::thing("t-ficus", "Ficus",
                                                Schedule::interval(DateDuration::make(0, 1, 0, 0))),
                           stamp, device));
    });
    install();
    QAction* newThing = menus->action("menu.newTracker");
    QAction* newEvent = menus->action("menu.newEvent");
    // The id of a real article, so that the "article" case opens something that exists.
    const std::string article = model->content().news.at(0).id;
    // set() puts one input on with true and clears it with false. Clearing it at the end of each
    // round keeps one case from greying the commands for the next.
    struct Case {
        const char* name;
        std::function<void(AppSession&, bool)> set;
    };
    const Case cases[] = {
        {"detail",
         [](AppSession& s, bool on) {
             s.setSelectedTrackerId(on ? std::optional<std::string>("t-ficus") : std::nullopt);
         }},
        {"adding", [](AppSession& s, bool on) { s.setIsAdding(on); }},
        {"event", [this](AppSession& s,
                         bool on) { on ? model->openNewEvent() : s.setEventSheet(std::nullopt); }},
        {"article",
         [article](AppSession& s, bool on) {
             s.setOpenedArticleId(on ? std::optional(article) : std::nullopt);
         }},
        {"contact",
         [](AppSession& s, bool on) {
             s.setContactSheet(on ? std::optional(ContactSheet{ContactSheet::New{"Ann"}})
                                  : std::nullopt);
         }},
        {"group",
         [](AppSession& s, bool on) {
             s.setGroupSheet(on ? std::optional(GroupSheet{GroupSheet::New{}}) : std::nullopt);
         }},
        {"types",
         [](AppSession& s, bool on) {
             s.setTypesSheet(on ? std::optional(TypesSheetMode::manage) : std::nullopt);
         }},
        {"move",
         [](AppSession& s, bool on) {
             s.setPendingMove(on ? std::optional(PendingMove{
                                       "t-ficus", "Ficus", {}, {}, {}, {}, Action::bookmark(true)})
                                 : std::nullopt);
         }},
        {"place",
         [](AppSession& s, bool on) {
             s.setPendingPlace(on ? std::optional(PendingPlace{}) : std::nullopt);
         }},
        {"completion",
         [](AppSession& s, bool on) {
             s.setPendingCompletion(on ? std::optional(PendingCompletion{}) : std::nullopt);
         }},
        {"replan",
         [](AppSession& s, bool on) {
             s.setPendingReplan(on ? std::optional(PendingReplan{}) : std::nullopt);
         }},
        {"event move",
         [](AppSession& s, bool on) {
             s.setPendingEventMove(on ? std::optional(PendingEventMove{}) : std::nullopt);
         }},
    };
    for (const Case& c : cases) {
        c.set(model->session(), true);
        // The actions catch up when events are processed. Without this the check could still see
        // the state before the change.
        QCoreApplication::processEvents();
        // Fails if even one of the two commands is still enabled; the check after clearing fails
        // if even one is still grey.
        EXPECT_FALSE(newThing->isEnabled() || newEvent->isEnabled()) << c.name;
        c.set(model->session(), false);
        QCoreApplication::processEvents();
        EXPECT_TRUE(newThing->isEnabled() && newEvent->isEnabled()) << c.name;
    }
}

TEST_F(AppMenusTest, NewItemsFollowTheListingAndNotAQuestionAlone) {
    install();
    QAction* newThing = menus->action("menu.newTracker");
    // The question is set with no thing selected, so there is no sheet for it to belong to.
    model->session().setThingQuestion(ThingQuestion::book);
    QCoreApplication::processEvents();
    EXPECT_TRUE(newThing->isEnabled()) << "a question alone";

    // The detail of a thing that is not listed yet shows no sheet; once listed it does.
    model->session().setSelectedTrackerId("t-ficus");
    QCoreApplication::processEvents();
    EXPECT_TRUE(newThing->isEnabled());
    // The selection stays as it was and only the listing changes, so the commands have to follow
    // the state as well as the session.
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        state.trackers.insert_or_assign(
            "t-ficus", Stamped<Tracker>(
                           ActionFixture::thing("t-ficus", "Ficus",
                                                Schedule::interval(DateDuration::make(0, 1, 0, 0))),
                           stamp, device));
    });
    QCoreApplication::processEvents();
    EXPECT_FALSE(newThing->isEnabled());
}

TEST_F(AppMenusTest, ACommandWhoseSheetHasNoContentsIsNotOffered) {
    install({.newThing = false, .newEvent = true});
    QAction* newThing = menus->action("menu.newTracker");
    EXPECT_FALSE(newThing->isVisible());
    EXPECT_FALSE(newThing->isEnabled());
    // trigger() does nothing on a disabled action, so the command cannot open an empty sheet even
    // when it is called from code.
    newThing->trigger();
    EXPECT_FALSE(model->session().isAdding());
    EXPECT_TRUE(menus->action("menu.newEvent")->isVisible());
    EXPECT_TRUE(menus->action("menu.newEvent")->isEnabled());
}

TEST_F(AppMenusTest, HelpOpensTheTablesPagesOnTheSiteHost) {
    install();
    menus->action("menu.guide")->trigger();
    menus->action("menu.officialSite")->trigger();
    // The lines below index the list, so a wrong count has to end the test here.
    ASSERT_EQ(opened.size(), 2u);
    // The address is made of the host given to install(), the language of env and the page. The
    // home page ends in the slash after the language.
    EXPECT_EQ(opened[0], QUrl("https://www.norvalle.example/en/guide"));
    EXPECT_EQ(opened[1], QUrl("https://www.norvalle.example/en/"));
}

TEST_F(AppMenusTest, SettingsQuitAboutAndUndoReachTheirReceivers) {
    install();
    int settings = 0, quits = 0, abouts = 0, undone = 0;
    QObject::connect(menus, &AppMenus::settingsRequested, [&] { ++settings; });
    QObject::connect(menus, &AppMenus::quitRequested, [&] { ++quits; });
    QObject::connect(menus, &AppMenus::aboutRequested, [&] { ++abouts; });
    // Undo needs a registered step, or the command would have nothing to run.
    undo.registerStep([&] { ++undone; });
    menus->action("menu.settings")->trigger();
    menus->action("menu.quit")->trigger();
    menus->action("menu.about")->trigger();
    menus->action("menu.undo")->trigger();
    // Each receiver must have been reached exactly once. Comparing the four counts together also
    // shows a signal that went to the wrong one.
    EXPECT_EQ(std::tie(settings, quits, abouts, undone), std::tuple(1, 1, 1, 1));
}

TEST_F(AppMenusTest, TheBarAndItsMenusTakeTheDarkLookInPlace) {
    install();
    // The change is made on the look that env points to, after the menus are built, so the bar and
    // its menus have to follow it without a new install().
    env.look->setScheme(ColorScheme::dark);
    QCoreApplication::processEvents();
    // The expected colours are read from a bare widget given the same look, so the test holds
    // whatever the dark colours are.
    QWidget reference;
    applyLook(reference, env);
    const QColor darkWindow = reference.palette().color(QPalette::Window);
    const QColor darkText = reference.palette().color(QPalette::WindowText);
    QMenuBar& bar = *window->menuBar();
    EXPECT_EQ(bar.palette().color(QPalette::Window), darkWindow);
    // The bar's ButtonText is compared with the look's WindowText: the two roles must agree for
    // the titles to match the rest of the window.
    EXPECT_EQ(bar.palette().color(QPalette::ButtonText), darkText);
    // The four menus of the bar's titles (a bar too narrow for them adds one of its own).
    QList<QMenu*> menus;
    for (QAction* title : bar.actions())
        if (title->menu())
            menus << title->menu();
    // Makes sure that the loop below has menus to check, as an empty list would pass without
    // testing anything.
    ASSERT_EQ(menus.size(), 4);
    for (QMenu* menu : menus)
        EXPECT_EQ(menu->palette().color(QPalette::Window), darkWindow)
            << menu->title().toStdString();
}

} // namespace
} // namespace norvalle
