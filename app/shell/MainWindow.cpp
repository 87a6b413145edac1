#include "app/shell/MainWindow.hpp"

#include "app/model/AppModel.hpp"
#include "app/shell/BookUnavailableView.hpp"

#include <QCloseEvent>
#include <QScreen>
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
    const int frame = frameGeometry().height() - height();
    const int most = screen()->availableGeometry().height() - frame;
    const int least = std::max(leastSize.height(), std::min(around + partLeast, most));
    if (least != minimumHeight())
        setMinimumHeight(least);
}

void MainWindow::keepInside(const QRect& available) {
    const QSize frame = frameGeometry().size() - size();
    const QSize most = (available.size() - frame).expandedTo(minimumSize());
    if (width() > most.width() || height() > most.height())
        resize(size().boundedTo(most));
    QRect place = frameGeometry();
    place.moveLeft(
        std::max(available.left(), std::min(place.left(), available.right() + 1 - place.width())));
    place.moveTop(
        std::max(available.top(), std::min(place.top(), available.bottom() + 1 - place.height())));
    if (place.topLeft() != frameGeometry().topLeft())
        move(place.topLeft());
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
