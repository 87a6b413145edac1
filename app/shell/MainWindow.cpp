#include "app/shell/MainWindow.hpp"

#include "app/model/AppModel.hpp"
#include "app/shell/BookUnavailableView.hpp"

#include <QCloseEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStackedWidget>
#include <algorithm>

namespace norvalle {

MainWindow::MainWindow(AppModel& model, Clock& clock, const ViewEnvironment& environment,
                       RootFactory root, QWidget* parent)
    : QMainWindow(parent), model_(model), clock_(clock), environment_(environment),
      root_(std::move(root)), stack_(new QStackedWidget(this)) {
    setWindowTitle(environment_.text("app.name"));
    resize(firstSize);
    setMinimumSize(leastSize);
    setCentralWidget(stack_);
    connect(&model, &AppModel::isBookUnavailableChanged, this, &MainWindow::showContent);
    showContent();
}

QWidget* MainWindow::content() const {
    return stack_->currentWidget();
}

void MainWindow::holdLeastHeight(const QWidget& part, int partLeast) {
    if (!part.isVisible())
        return;
    // What the window puts around the part (menus, tool bar, sidebar rows) keeps its height.
    const int around = height() - part.height();
    const QMargins frame = frameAround();
    const int most = screen()->availableGeometry().height() - frame.top() - frame.bottom();
    const int least = std::max(leastSize.height(), std::min(around + partLeast, most));
    if (least != minimumHeight())
        setMinimumHeight(least);
}

QMargins MainWindow::frameAround() const {
    return frameAroundWindow(*this);
}

void MainWindow::keepInside(const QRect& available) {
    fitting_ = Fitting{available, size(), {}, {}};
    fitInside(*fitting_);
}

void MainWindow::fitInside(Fitting& fitting) {
    const QMargins frame = frameAround();
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize most = (fitting.available.size() - frameSize).expandedTo(minimumSize());
    const QSize fitted = fitting.asked.boundedTo(most);
    if (fitted != size())
        resize(fitted);
    fitting.fitted = fitted;
    fitting.frame = frame;
    // The frame's top left corner is the window's position.
    QRect place(pos(), fitted + frameSize);
    const QRect& available = fitting.available;
    place.moveLeft(
        std::max(available.left(), std::min(place.left(), available.right() + 1 - place.width())));
    place.moveTop(
        std::max(available.top(), std::min(place.top(), available.bottom() + 1 - place.height())));
    if (place.topLeft() != pos())
        move(place.topLeft());
}

void MainWindow::fitToNewFrame() {
    // A size the user or the desktop changed since, or a window that fills the screen,
    // is left as it is.
    if (!fitting_ || size() != fitting_->fitted ||
        windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    if (frameAround() != fitting_->frame)
        fitInside(*fitting_);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    fitToNewFrame();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    // The desktop frames a window once it is shown, and moves it in the frame.
    QMainWindow::moveEvent(event);
    fitToNewFrame();
}

void MainWindow::showContent() {
    if (auto* old = stack_->currentWidget()) {
        stack_->removeWidget(old);
        old->deleteLater();
    }
    QWidget* shown;
    if (model_.isBookUnavailable()) {
        auto* view = new BookUnavailableView(model_, clock_, environment_, stack_);
        connect(view, &BookUnavailableView::quitRequested, this, &MainWindow::quitRequested);
        shown = view;
    } else {
        shown = root_ ? root_(stack_) : new QWidget(stack_);
    }
    stack_->addWidget(shown);
    stack_->setCurrentWidget(shown);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The window stays until the quit controller has saved and lets the program end.
    event->ignore();
    emit quitRequested();
}

} // namespace norvalle
