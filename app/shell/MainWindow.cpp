#include "app/shell/MainWindow.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/Phrases.hpp"
#include "app/shell/BookUnavailableView.hpp"

#include <QCloseEvent>
#include <QStackedWidget>

namespace norvalle {

MainWindow::MainWindow(AppModel& model, Clock& clock, const Phrases& phrases, RootFactory root,
                       QWidget* parent)
    : QMainWindow(parent), model_(model), clock_(clock), phrases_(phrases), root_(std::move(root)),
      stack_(new QStackedWidget(this)) {
    setWindowTitle(QString::fromStdString(phrases.text("app.name")));
    resize(1180, 800);
    setMinimumSize(960, 480);
    setCentralWidget(stack_);
    connect(&model, &AppModel::isBookUnavailableChanged, this, &MainWindow::showContent);
    showContent();
}

QWidget* MainWindow::content() const {
    return stack_->currentWidget();
}

void MainWindow::showContent() {
    if (auto* old = stack_->currentWidget()) {
        stack_->removeWidget(old);
        old->deleteLater();
    }
    QWidget* shown;
    if (model_.isBookUnavailable()) {
        auto* view = new BookUnavailableView(model_, clock_, phrases_, stack_);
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
