#pragma once

#include "app/shell/NewItemCommands.hpp"

#include <QObject>
#include <QUrl>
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
    // `siteHost` is the website's host; `undo` the window's undo manager, or none;
    // `offered` the new-item commands whose sheets have contents, the others are hidden.
    // The offered ones are greyed while the model has a sheet or a pending answer open.
    AppMenus(QMenuBar& bar, AppModel& model, const ViewEnvironment& environment,
             std::string siteHost, UndoManager* undo, NewItemCommands offered);

    // The action of an item by its title key ("menu.newTracker") or, for the agenda
    // modes, "mode.day" ... "mode.year"; null when there is none.
    QAction* action(const QString& key) const;

signals:
    void settingsRequested();
    void quitRequested();
    void aboutRequested();
    // A page of the website to show in the desktop's browser.
    void sitePageRequested(const QUrl& url);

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
    NewItemCommands offered_;
    QAction* newThing_ = nullptr;
    QAction* newEvent_ = nullptr;
};

} // namespace norvalle
