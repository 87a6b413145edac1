/*
 * Builds the main window's content and keeps it in step with the session. The constructor makes
 * the splitter, sidebar and detail column, then connects the session's signals, shows the current
 * screen and makes the sheets. After that a change of screen arrives through showScreen, which
 * takes the view from screenViewOf, and a settings request leaves again as a signal. The sidebar's
 * width is shared between applyLook, resizeEvent and the user's drag, with sidebarDragged_
 * deciding whether fitSidebar may set it.
 */
#include "app/shell/RootView.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ScreenView.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/shell/BookSetAsideBanner.hpp"
#include "app/shell/ScreenSearchField.hpp"
#include "app/shell/Sidebar.hpp"
#include "app/shell/SidebarWidth.hpp"
#include "app/shell/ToastOverlay.hpp"
#include "app/shell/ToastView.hpp"
#include "app/shell/UnsavedChangesBanner.hpp"

#include <QHBoxLayout>
#include <QMenu>
#include <QResizeEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace norvalle {

namespace {

bool hasSearch(Screen screen) {
    return screen != Screen::agenda;
}

// Without a symbol source the icon is empty and the button or menu item shows its text alone.
QIcon symbolIcon(const ViewEnvironment& environment, const char* name, const QColor& color,
                 double side, double ratio) {
    if (!environment.symbols)
        return {};
    return QPixmap::fromImage(environment.symbols->image(name, color, side, ratio));
}

} // namespace

// The members' order in the class matters here: sidebar_ is built from environment_,
// resourceFolder_ and split_, so they must stay declared before it.
RootView::RootView(AppModel& model, const ViewEnvironment& environment,
                   std::filesystem::path resourceFolder, UndoManager* undo, Parts parts,
                   QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment),
      resourceFolder_(std::move(resourceFolder)), undo_(undo), parts_(std::move(parts)),
      split_(new QSplitter(Qt::Horizontal, this)),
      sidebar_(new Sidebar(model, environment_, resourceFolder_, split_)) {
    split_->addWidget(sidebar_);
    split_->addWidget(makeDetail());
    split_->setCollapsible(0, false);
    split_->setCollapsible(1, false);
    split_->setStretchFactor(1, 1);
    // QSplitter emits this when its handle is moved, not on setSizes, so the sizing done by
    // fitSidebar does not count as a drag.
    connect(split_, &QSplitter::splitterMoved, this, [this] { sidebarDragged_ = true; });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split_);
    // applyLook writes to detail_, add_ and the two menu actions, so it is registered only after
    // makeDetail has made them.
    followLook(*this, environment_, [this] { applyLook(); });

    connect(&model.session(), &AppSession::screenChanged, this, &RootView::showScreen);
    connect(&model.session(), &AppSession::isSettingsRequestedChanged, this,
            &RootView::followSettingsRequest);
    // A request left from before the view existed is not acted on, but it is cleared:
    // kept, it would swallow the next request, which changes nothing and is not told.
    if (model.session().isSettingsRequested())
        model.session().setIsSettingsRequested(false);
    // The signal tells only of later changes, so the screen current at the start is shown by hand.
    showScreen();
    // This moves the sheet factories out of parts_. makeDetail has read them by now and keeps its
    // answer in offered_; nothing may look in parts_.sheets after this line.
    sheets_ =
        new RootSheets(model, parent ? *parent->window() : *this, std::move(parts_.sheets), this);
}

QWidget* RootView::makeDetail() {
    auto* detail = new QWidget(split_);
    detail_ = detail;
    detail->setAutoFillBackground(true);

    add_ = new QToolButton(detail);
    add_->setObjectName("addMenu");
    add_->setText(plainMenuText(environment_.text("add.button")));
    add_->setToolTip(environment_.text("add.choose"));
    add_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    offered_ = newItemCommands(parts_.sheets);
    const NewItemCommands& offered = offered_;
    // Without the add sheet the button's own click has nothing to open: it opens its menu.
    add_->setPopupMode(offered.newThing ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
    auto* menu = new QMenu(add_);
    // The menu bar's texts, with their letters.
    newThing_ = menu->addAction(environment_.text("menu.newTracker"));
    newThing_->setVisible(offered.newThing);
    connect(newThing_, &QAction::triggered, this, [this] { model_.session().setIsAdding(true); });
    newEvent_ = menu->addAction(environment_.text("menu.newEvent"));
    newEvent_->setVisible(offered.newEvent);
    connect(newEvent_, &QAction::triggered, this, [this] { model_.openNewEvent(); });
    add_->setMenu(menu);
    // In this mode the arrow opens the menu and the button's own click is free to start a new
    // thing.
    if (offered.newThing)
        connect(add_, &QToolButton::clicked, this, [this] { model_.session().setIsAdding(true); });

    search_ = new ScreenSearchField(model_, environment_, detail);
    search_->setMaximumWidth(280);

    auto* toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(12, 8, 12, 8);
    toolbar->addWidget(add_);
    toolbar->addStretch(1);
    toolbar->addWidget(search_);

    screens_ = new QStackedWidget(detail);
    auto* column = new QVBoxLayout(detail);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(toolbar);
    column->addWidget(new BookSetAsideBanner(model_, environment_, detail));
    // Over every screen: changes the book lacks are said wherever the user is.
    unsaved_ = new UnsavedChangesBanner(model_, environment_, detail);
    column->addWidget(unsaved_);
    column->addWidget(screens_, 1);
    toasts_ = new ToastOverlay(model_, environment_, undo_, *detail);
    return detail;
}

void RootView::applyLook() {
    // The qualified name is needed: the member applyLook hides the free function of the same name.
    norvalle::applyLook(*this, environment_);
    // Only the canvas is the column's own; the other roles come from the view's.
    QPalette palette;
    palette.setColor(QPalette::Window, environment_.color(ColorTokens::canvas));
    detail_->setPalette(palette);

    const ColumnWidth width = sidebarColumnWidth(environment_.type());
    sidebar_->setMinimumWidth(int(width.minimum));
    sidebar_->setMaximumWidth(int(std::lround(width.maximum)));
    // A new text size gives the sidebar its new ideal width; a width the user dragged to
    // is kept through a change of colours.
    if (width.ideal != sidebarIdeal_) {
        // sidebarIdeal_ starts at -1, which is no real width, so the first look counts as a new
        // ideal and fits the sidebar.
        sidebarIdeal_ = width.ideal;
        sidebarDragged_ = false;
        fitSidebar();
    }

    // The icons are images drawn in one colour, at one size and pixel ratio, so they are drawn
    // again at each change of look.
    const double ratio = devicePixelRatioF();
    const QFont body = environment_.type().font(TextStyle::body);
    const double side = symbolSideFor(body);
    const QColor accent = environment_.color(ColorTokens::petrol);
    add_->setFont(body);
    add_->setIcon(symbolIcon(environment_, "plus", accent, side, ratio));
    add_->setIconSize(QSize(int(side), int(side)));
    newThing_->setIcon(symbolIcon(environment_, "checklist", accent, side, ratio));
    newEvent_->setIcon(symbolIcon(environment_, "calendar.badge.plus", accent, side, ratio));
}

void RootView::fitSidebar() {
    if (sidebarDragged_)
        return;
    const double given = sidebarWidthInWindow(sidebarColumnWidth(environment_.type()), width());
    // The second number is no width the detail column should reach: the splitter fits both sizes
    // to the room it has.
    split_->setSizes({int(std::lround(given)), 10'000});
}

void RootView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitSidebar();
}

QWidget* RootView::screenView() const {
    return screens_->currentWidget();
}

QWidget* RootView::screenViewOf(Screen screen) {
    // A reference to the slot, so that the view made below is stored and found the next time. The
    // cast makes the enum's order the order of both arrays.
    QWidget*& view = screenViews_[static_cast<std::size_t>(screen)];
    if (!view) {
        const ScreenFactory& make = parts_.screens[static_cast<std::size_t>(screen)];
        view = make ? make(screens_) : new QWidget(screens_);
        screens_->addWidget(view);
    }
    return view;
}

void RootView::showScreen() {
    const Screen screen = model_.session().screen();
    // Read before screenViewOf, which fills the slot. A view made just now is not told that it is
    // shown again. The first view of all skips the branch below as well, since QStackedWidget
    // makes the first widget added to it the current one.
    const bool made = screenViews_[static_cast<std::size_t>(screen)] != nullptr;
    QWidget* view = screenViewOf(screen);
    if (screens_->currentWidget() != view) {
        screens_->setCurrentWidget(view);
        if (auto* kept = dynamic_cast<ScreenView*>(view); kept && made)
            kept->shownAgain();
    }
    add_->setVisible(screen != Screen::contacts && (offered_.newThing || offered_.newEvent));
    search_->setVisible(hasSearch(screen));
}

void RootView::followSettingsRequest() {
    if (!model_.session().isSettingsRequested())
        return;
    // Cleared before the signal goes out, so that a request made while it is handled counts as a
    // new change. The clearing may call this method again; the check above ends that call.
    model_.session().setIsSettingsRequested(false);
    emit settingsRequested();
}

void RootView::showEvent(QShowEvent* event) {
    // A widget gets a show event each time it is shown, but the model is given the undo manager
    // only on the first.
    if (!undoHandedOver_) {
        undoHandedOver_ = true;
        model_.attachUndoManager(undo_);
    }
    QWidget::showEvent(event);
}

} // namespace norvalle
