#include "app/shell/RootView.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/shell/ScreenSearchField.hpp"
#include "app/shell/ShellLook.hpp"
#include "app/shell/Sidebar.hpp"
#include "app/shell/SidebarWidth.hpp"
#include "app/shell/ToastOverlay.hpp"
#include "app/shell/ToastView.hpp"

#include <QHBoxLayout>
#include <QMenu>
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

QIcon symbolIcon(const ViewEnvironment& environment, const char* name, const QColor& color,
                 double side, double ratio) {
    if (!environment.symbols)
        return {};
    return QPixmap::fromImage(environment.symbols->image(name, color, side, ratio));
}

} // namespace

RootView::RootView(AppModel& model, const ViewEnvironment& environment,
                   std::filesystem::path resourceFolder, UndoManager* undo, Parts parts,
                   QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment),
      resourceFolder_(std::move(resourceFolder)), undo_(undo), parts_(std::move(parts)),
      split_(new QSplitter(Qt::Horizontal, this)),
      sidebar_(new Sidebar(model, environment_, resourceFolder_, split_)) {
    applyLook(*this, environment_);
    const ColumnWidth width = sidebarColumnWidth(environment_.type);
    sidebar_->setMinimumWidth(int(width.minimum));
    sidebar_->setMaximumWidth(int(std::lround(width.maximum)));
    split_->addWidget(sidebar_);
    split_->addWidget(makeDetail());
    split_->setCollapsible(0, false);
    split_->setCollapsible(1, false);
    split_->setStretchFactor(1, 1);
    split_->setSizes({int(std::lround(width.ideal)), 10'000});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split_);

    connect(&model.session(), &AppSession::screenChanged, this, &RootView::showScreen);
    connect(&model.session(), &AppSession::isSettingsRequestedChanged, this,
            &RootView::followSettingsRequest);
    // A request left from before the view existed is not acted on, but it is cleared:
    // kept, it would swallow the next request, which changes nothing and is not told.
    if (model.session().isSettingsRequested())
        model.session().setIsSettingsRequested(false);
    showScreen();
    sheets_ = new RootSheets(model, *this, std::move(parts_.sheets));
}

QWidget* RootView::makeDetail() {
    auto* detail = new QWidget(split_);
    detail->setAutoFillBackground(true);
    QPalette palette = detail->palette();
    palette.setColor(QPalette::Window, environment_.color(ColorTokens::canvas));
    detail->setPalette(palette);

    const double ratio = devicePixelRatioF();
    const double side = symbolSideFor(environment_.type.font(TextStyle::body));
    const QColor accent = environment_.color(ColorTokens::petrol);
    add_ = new QToolButton(detail);
    add_->setObjectName("addMenu");
    add_->setText(environment_.text("add.button").replace('&', "&&"));
    add_->setToolTip(environment_.text("add.choose"));
    add_->setIcon(symbolIcon(environment_, "plus", accent, side, ratio));
    add_->setIconSize(QSize(int(side), int(side)));
    add_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    add_->setPopupMode(QToolButton::MenuButtonPopup);
    add_->setFont(environment_.type.font(TextStyle::body));
    auto* menu = new QMenu(add_);
    QAction* newThing = menu->addAction(symbolIcon(environment_, "checklist", accent, side, ratio),
                                        environment_.text("menu.newTracker").replace('&', "&&"));
    connect(newThing, &QAction::triggered, this, [this] { model_.session().setIsAdding(true); });
    QAction* newEvent =
        menu->addAction(symbolIcon(environment_, "calendar.badge.plus", accent, side, ratio),
                        environment_.text("menu.newEvent").replace('&', "&&"));
    newEvent->setEnabled(bool(parts_.openNewEvent));
    connect(newEvent, &QAction::triggered, this, [this] {
        if (parts_.openNewEvent)
            parts_.openNewEvent();
    });
    add_->setMenu(menu);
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
    column->addWidget(screens_, 1);
    toasts_ = new ToastOverlay(model_, environment_, undo_, *detail);
    return detail;
}

QWidget* RootView::screenView() const {
    return screens_->currentWidget();
}

void RootView::showScreen() {
    const Screen screen = model_.session().screen();
    // Each screen starts from its default state, as a new view.
    if (QWidget* old = screens_->currentWidget()) {
        screens_->removeWidget(old);
        old->deleteLater();
    }
    const ScreenFactory& make = parts_.screens[static_cast<std::size_t>(screen)];
    QWidget* view = make ? make(screens_) : new QWidget(screens_);
    screens_->addWidget(view);
    screens_->setCurrentWidget(view);
    add_->setVisible(screen != Screen::contacts);
    search_->setVisible(hasSearch(screen));
}

void RootView::followSettingsRequest() {
    if (!model_.session().isSettingsRequested())
        return;
    model_.session().setIsSettingsRequested(false);
    emit settingsRequested();
}

void RootView::showEvent(QShowEvent* event) {
    if (!undoHandedOver_) {
        undoHandedOver_ = true;
        model_.attachUndoManager(undo_);
    }
    QWidget::showEvent(event);
}

} // namespace norvalle
