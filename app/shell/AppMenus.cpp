/*
 * Builds the menu bar and turns chosen actions into model calls, undo steps, edit slots on the
 * focused widget or signals for the owner. The constructor makes the menus first, because the look
 * and sheet passes after them work on finished menus and actions. Actions carry a key as object
 * name, by which they can be found later. From then on the new-item commands follow the model's
 * open sheet, while undo and redo are brought up to date as their menu opens.
 */
#include "app/shell/AppMenus.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/model/state/UndoManager.hpp"
#include "app/presentation/SitePage.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <array>

namespace norvalle {

namespace {

// The tables' menu texts mark their Alt letters.
QString menuText(const ViewEnvironment& environment, const char* key) {
    return environment.text(key);
}

// `title` is the key of the menu text, `name` the object name under which the action is found.
struct ModeItem {
    AgendaMode mode;
    const char* title;
    const char* name;
};

// The order decides the shortcuts, from Ctrl+1 for the day to Ctrl+4 for the year.
constexpr std::array<ModeItem, 4> modeItems{{
    {AgendaMode::day, "menu.day", "mode.day"},
    {AgendaMode::week, "menu.week", "mode.week"},
    {AgendaMode::month, "menu.month", "mode.month"},
    {AgendaMode::year, "menu.year", "mode.year"},
}};

// Runs a standard edit slot (cut, copy, ...) on the focused widget when it has one.
void editFocused(const char* slot) {
    // The slot is looked up by name at run time. On a widget that has no such slot the call fails
    // and returns false, so the command does nothing there.
    if (QWidget* focused = QApplication::focusWidget())
        QMetaObject::invokeMethod(focused, slot);
}

} // namespace

// The bar becomes the parent: it deletes this object with itself, and action() reaches it through
// parent(). `undo` may be null.
AppMenus::AppMenus(QMenuBar& bar, AppModel& model, const ViewEnvironment& environment,
                   std::string siteHost, UndoManager* undo, NewItemCommands offered)
    : QObject(&bar), model_(model), environment_(environment), siteHost_(std::move(siteHost)),
      undo_(undo), offered_(offered) {
    addFileMenu(bar);
    addEditMenu(bar);
    addViewMenu(bar);
    addHelpMenu(bar);
    // The bar and its menus stand outside the root view, and each menu is a window of its
    // own: none takes the look from the views. They write at the text size, as the views.
    followLook(*this, environment_, [this, &bar] {
        // As the sidebar's rows, no larger than the second accessibility size: larger,
        // the bar's titles would not fit the least window.
        const QFont font =
            environment_.type().atMost(TextSize::accessibility2).font(TextStyle::body);
        applyLook(bar, environment_);
        bar.setFont(font);
        // Reaches the menus that exist when the look is applied, so the menus must be added before
        // this first runs.
        for (QMenu* menu : bar.findChildren<QMenu*>()) {
            applyLook(*menu, environment_);
            menu->setFont(font);
        }
    });
    auto* refreshes = new CoalescedRefresh(*this, [this] { followSheets(); });
    refreshes->follow(model, &AppModel::hasOpenSheetChanged);
    // Sets the first state; the refresh above answers later changes.
    followSheets();
}

QAction* AppMenus::make(QMenu& menu, const QString& key, const QString& title) {
    QAction* action = menu.addAction(title);
    action->setObjectName(key);
    return action;
}

// The search is recursive, so it finds an action inside its menu. An unknown key gives null.
QAction* AppMenus::action(const QString& key) const {
    auto* bar = qobject_cast<QMenuBar*>(parent());
    return bar ? bar->findChild<QAction*>(key) : nullptr;
}

void AppMenus::addFileMenu(QMenuBar& bar) {
    QMenu* file = bar.addMenu(menuText(environment_, "menu.file"));
    newThing_ = make(*file, "menu.newTracker", menuText(environment_, "menu.newTracker"));
    newThing_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(newThing_, &QAction::triggered, this, [this] { model_.session().setIsAdding(true); });
    newEvent_ = make(*file, "menu.newEvent", menuText(environment_, "menu.newEvent"));
    newEvent_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    connect(newEvent_, &QAction::triggered, this, [this] { model_.openNewEvent(); });
    file->addSeparator();
    QAction* settings = make(*file, "menu.settings", menuText(environment_, "menu.settings"));
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    // The role counts on macOS, where Qt moves the action to the application menu; elsewhere it
    // stays here.
    settings->setMenuRole(QAction::PreferencesRole);
    connect(settings, &QAction::triggered, this, &AppMenus::settingsRequested);
    file->addSeparator();
    QAction* quit = make(*file, "menu.quit", menuText(environment_, "menu.quit"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, this, &AppMenus::quitRequested);
}

void AppMenus::addEditMenu(QMenuBar& bar) {
    QMenu* edit = bar.addMenu(menuText(environment_, "menu.edit"));
    QAction* undo = make(*edit, "menu.undo", menuText(environment_, "menu.undo"));
    undo->setShortcut(QKeySequence::Undo);
    connect(undo, &QAction::triggered, this, [this] {
        if (undo_)
            undo_->undo();
    });
    QAction* redo = make(*edit, "menu.redo", menuText(environment_, "menu.redo"));
    redo->setShortcut(QKeySequence::Redo);
    connect(redo, &QAction::triggered, this, [this] {
        if (undo_)
            undo_->redo();
    });
    // Availability is read as the menu opens. Without an undo manager both actions are disabled.
    connect(edit, &QMenu::aboutToShow, this, [this, undo, redo] {
        undo->setEnabled(undo_ && undo_->canUndo());
        redo->setEnabled(undo_ && undo_->canRedo());
    });
    edit->addSeparator();
    struct Standard {
        const char* key;
        QKeySequence::StandardKey keys;
        const char* slot;
    };
    for (const Standard& item :
         {Standard{"menu.cut", QKeySequence::Cut, "cut"},
          Standard{"menu.copy", QKeySequence::Copy, "copy"},
          Standard{"menu.paste", QKeySequence::Paste, "paste"},
          Standard{"menu.selectAll", QKeySequence::SelectAll, "selectAll"}}) {
        QAction* action = make(*edit, item.key, menuText(environment_, item.key));
        action->setShortcut(item.keys);
        // Captured by value, since `item` refers to a list that ends with the loop; the text it
        // points to is a literal and lives on.
        const char* slot = item.slot;
        connect(action, &QAction::triggered, this, [slot] { editFocused(slot); });
    }
}

void AppMenus::addViewMenu(QMenuBar& bar) {
    QMenu* view = bar.addMenu(menuText(environment_, "menu.view"));
    int position = 1;
    for (const ModeItem& item : modeItems) {
        QAction* action = make(*view, item.name, menuText(environment_, item.title));
        // Qt::Key_0 + 1 is Qt::Key_1. The digit keys end at 9, so this sum allows nine modes at
        // most.
        action->setShortcut(QKeySequence(Qt::CTRL | (Qt::Key_0 + position++)));
        const AgendaMode mode = item.mode;
        connect(action, &QAction::triggered, this, [this, mode] {
            // Sets the screen as well as the mode, so the command also works from another screen.
            model_.session().setScreen(Screen::agenda);
            model_.session().setAgendaMode(mode);
        });
    }
    view->addSeparator();
}

void AppMenus::addHelpMenu(QMenuBar& bar) {
    QMenu* help = bar.addMenu(menuText(environment_, "menu.help"));
    QAction* guide = make(*help, "menu.guide", menuText(environment_, "menu.guide"));
    guide->setShortcut(QKeySequence(Qt::Key_F1));
    // The argument is a phrase key, not a path: the path itself is looked up when the command
    // runs.
    connect(guide, &QAction::triggered, this, [this] { openSitePage("brand.guidePath"); });
    QAction* site = make(*help, "menu.officialSite", menuText(environment_, "menu.officialSite"));
    connect(site, &QAction::triggered, this, [this] { openSitePage("brand.homePath"); });
    help->addSeparator();
    // Packages update the program on Linux: the check is never available.
    QAction* updates =
        make(*help, "menu.checkForUpdates", menuText(environment_, "menu.checkForUpdates"));
    updates->setEnabled(false);
    QAction* about = make(*help, "menu.about", menuText(environment_, "menu.about"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, &AppMenus::aboutRequested);
}

// A command that is not offered is hidden and disabled. An offered one stays visible and is greyed
// while a sheet is open; a disabled action ignores its shortcut too, so Ctrl+N does nothing over
// an open sheet.
void AppMenus::followSheets() {
    const bool open = model_.hasOpenSheet();
    newThing_->setVisible(offered_.newThing);
    newThing_->setEnabled(offered_.newThing && !open);
    newEvent_->setVisible(offered_.newEvent);
    newEvent_->setEnabled(offered_.newEvent && !open);
}

void AppMenus::openSitePage(const char* pathKey) {
    const QUrl url = sitePageUrl(siteHost_, environment_.phrases().text(pathKey));
    // An invalid address ends here without a signal. Opening the page is left to the receiver.
    if (url.isValid())
        emit sitePageRequested(url);
}

} // namespace norvalle
