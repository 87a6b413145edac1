#include "app/shell/AppMenus.hpp"

#include "app/model/session/AppSession.hpp"
#include "app/model/state/UndoManager.hpp"
#include "tests/app/shell/ShellViewFixture.hpp"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class AppMenusTest : public ShellViewFixture {
protected:
    void SetUp() override {
        ShellViewFixture::SetUp();
        env = environment();
    }

    AppMenus& install() {
        window = std::make_unique<QMainWindow>();
        menus = new AppMenus(*window->menuBar(), *model, env, "www.norvalle.example", &undo);
        QObject::connect(menus, &AppMenus::sitePageRequested,
                         [this](const QUrl& url) { opened.push_back(url); });
        return *menus;
    }

    ViewEnvironment env;
    std::unique_ptr<QMainWindow> window;
    UndoManager undo;
    AppMenus* menus = nullptr;
    std::vector<QUrl> opened;
};

TEST_F(AppMenusTest, FourMenusWithTheirShortcuts) {
    install();
    QStringList titles;
    for (QAction* menu : window->menuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"File", "Edit", "View", "Help"}));
    struct Case {
        const char* key;
        QKeySequence keys;
    };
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
        ASSERT_TRUE(action) << c.key;
        EXPECT_EQ(action->shortcut(), c.keys) << c.key;
    }
    // Nothing checks for updates on Linux.
    EXPECT_FALSE(menus->action("menu.checkForUpdates")->isEnabled());
}

TEST_F(AppMenusTest, AModeShowsTheAgendaFirstAndIsSetAgainWhenAlreadyShown) {
    install();
    model->session().setScreen(Screen::contacts);
    menus->action("mode.month")->trigger();
    EXPECT_EQ(model->session().screen(), Screen::agenda);
    EXPECT_EQ(model->session().agendaMode(), AgendaMode::month);

    model->session().setAgendaMode(AgendaMode::week);
    model->session().setFocusDay(CalendarDate::fromComponents(2025, 3, 20));
    menus->action("mode.week")->trigger();
    EXPECT_EQ(model->session().agendaMode(), AgendaMode::week);
}

TEST_F(AppMenusTest, NewItemsOpenTheirSheetsAndAreGreyedWhileASheetIsOpen) {
    install();
    QAction* newThing = menus->action("menu.newTracker");
    QAction* newEvent = menus->action("menu.newEvent");
    EXPECT_TRUE(newThing->isEnabled() && newEvent->isEnabled());

    newThing->trigger();
    EXPECT_TRUE(model->session().isAdding());
    QCoreApplication::processEvents();
    EXPECT_FALSE(newThing->isEnabled() || newEvent->isEnabled());
    model->session().setIsAdding(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(newThing->isEnabled() && newEvent->isEnabled());

    newEvent->trigger();
    EXPECT_TRUE(model->session().eventSheet().has_value());
    QCoreApplication::processEvents();
    EXPECT_FALSE(newThing->isEnabled() || newEvent->isEnabled());
    model->session().setEventSheet(std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_TRUE(newThing->isEnabled() && newEvent->isEnabled());
}

TEST_F(AppMenusTest, HelpOpensTheTablesPagesOnTheSiteHost) {
    install();
    menus->action("menu.guide")->trigger();
    menus->action("menu.officialSite")->trigger();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl("https://www.norvalle.example/en/guide"));
    EXPECT_EQ(opened[1], QUrl("https://www.norvalle.example/en/"));
}

TEST_F(AppMenusTest, SettingsQuitAboutAndUndoReachTheirReceivers) {
    install();
    int settings = 0, quits = 0, abouts = 0, undone = 0;
    QObject::connect(menus, &AppMenus::settingsRequested, [&] { ++settings; });
    QObject::connect(menus, &AppMenus::quitRequested, [&] { ++quits; });
    QObject::connect(menus, &AppMenus::aboutRequested, [&] { ++abouts; });
    undo.registerStep([&] { ++undone; });
    menus->action("menu.settings")->trigger();
    menus->action("menu.quit")->trigger();
    menus->action("menu.about")->trigger();
    menus->action("menu.undo")->trigger();
    EXPECT_EQ(std::tie(settings, quits, abouts, undone), std::tuple(1, 1, 1, 1));
}

} // namespace
} // namespace norvalle
