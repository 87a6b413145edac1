#pragma once

#include "app/model/state/ModelEnums.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/shell/RootSheets.hpp"

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>

// The content of the main window once the book is open: the sidebar beside the detail
// column, which shows the current screen under its toolbar (and the notice of a book set
// aside) with the toast over it, and
// the sheets the model's state asks for, children of the main window. A change of look
// is applied in place; each screen's view is made once and kept (ScreenView.hpp).

class QAction;
class QSplitter;
class QStackedWidget;
class QToolButton;

namespace norvalle {

class AppModel;
class Sidebar;
class ToastOverlay;
class UndoManager;
class UnsavedChangesBanner;

class RootView final : public QWidget {
    Q_OBJECT

public:
    // Makes the view of one screen, once; an empty factory shows the bare canvas. A view
    // that is a ScreenView is told each time it is shown again.
    using ScreenFactory = std::function<QWidget*(QWidget* parent)>;

    struct Parts {
        // By Screen: agenda, todo, contacts, news.
        std::array<ScreenFactory, 4> screens;
        RootSheets::Factories sheets;
    };

    // `undo` is the window's undo manager, handed to the model when the view is first
    // shown. The sheets are children of the parent's window (the view's own without a
    // parent).
    RootView(AppModel& model, const ViewEnvironment& environment,
             std::filesystem::path resourceFolder, UndoManager* undo, Parts parts,
             QWidget* parent = nullptr);

    Sidebar* sidebar() const { return sidebar_; }
    QSplitter* split() const { return split_; }
    QToolButton* addMenu() const { return add_; }
    // The view of the screen now shown.
    QWidget* screenView() const;
    // The search field over the list screens; hidden on the agenda.
    QWidget* searchField() const { return search_; }
    ToastOverlay* toasts() const { return toasts_; }
    UnsavedChangesBanner* unsavedChanges() const { return unsaved_; }
    const RootSheets& sheets() const { return *sheets_; }

signals:
    // The model asked for the settings window; the request is already cleared.
    void settingsRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* makeDetail();
    void applyLook();
    // Gives the sidebar its width for the window's width, unless the user dragged it.
    void fitSidebar();
    void showScreen();
    QWidget* screenViewOf(Screen screen);
    void followSettingsRequest();

    AppModel& model_;
    ViewEnvironment environment_;
    std::filesystem::path resourceFolder_;
    UndoManager* undo_;
    Parts parts_;
    QSplitter* split_;
    // The sidebar's ideal width at the look's text size, once given to the splitter.
    double sidebarIdeal_ = -1;
    // The user dragged the splitter since the text size last changed.
    bool sidebarDragged_ = false;
    Sidebar* sidebar_;
    QWidget* detail_ = nullptr;
    QStackedWidget* screens_ = nullptr;
    // By Screen, made on the screen's first showing.
    std::array<QWidget*, 4> screenViews_{};
    // The add menu's items whose sheets have contents; the button shows while one does.
    NewItemCommands offered_;
    QToolButton* add_ = nullptr;
    QAction* newThing_ = nullptr;
    QAction* newEvent_ = nullptr;
    QWidget* search_ = nullptr;
    ToastOverlay* toasts_ = nullptr;
    UnsavedChangesBanner* unsaved_ = nullptr;
    RootSheets* sheets_ = nullptr;
    bool undoHandedOver_ = false;
};

} // namespace norvalle
