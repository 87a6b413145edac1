#pragma once

#include <QObject>
#include <QUrl>
#include <functional>
#include <string>

// The menu bar of the main window: File, Edit, View and Help.

class QAction;
class QMenu;
class QMenuBar;

namespace norvalle {

class AppModel;
class UndoManager;
struct ViewEnvironment;

class AppMenus final : public QObject {
    Q_OBJECT

public:
    struct Hooks {
        // Whether a sheet or a pending question is open; without it the new-item
        // commands are never greyed.
        std::function<bool()> hasOpenSheet;
        // Opens the event editor; without it "new event" is greyed.
        std::function<void()> openNewEvent;
        // Shows a page of the website; the desktop's browser by default.
        std::function<void(const QUrl&)> openUrl;
    };

    // `siteHost` is the website's host; `undo` the window's undo manager, or none.
    AppMenus(QMenuBar& bar, AppModel& model, const ViewEnvironment& environment,
             std::string siteHost, UndoManager* undo, Hooks hooks);

    // The action of an item by its title key ("menu.newTracker") or, for the agenda
    // modes, "mode.day" ... "mode.year"; null when there is none.
    QAction* action(const QString& key) const;

signals:
    void settingsRequested();
    void quitRequested();
    void aboutRequested();

private:
    void addFileMenu(QMenuBar& bar);
    void addEditMenu(QMenuBar& bar);
    void addViewMenu(QMenuBar& bar);
    void addHelpMenu(QMenuBar& bar);
    QAction* make(QMenu& menu, const QString& key, const QString& title);
    void followSheets();
    void openSitePage(const char* pathKey);

    AppModel& model_;
    const ViewEnvironment& environment_;
    std::string siteHost_;
    UndoManager* undo_;
    Hooks hooks_;
    QAction* newThing_ = nullptr;
    QAction* newEvent_ = nullptr;
};

} // namespace norvalle
