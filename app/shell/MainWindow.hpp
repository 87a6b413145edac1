#pragma once

#include "app/clock/Clock.hpp"

#include <QMainWindow>
#include <functional>

class QStackedWidget;

namespace norvalle {

class AppModel;
class Phrases;

// The one main window: 1180×800, never smaller than 960×480, titled with the
// program's name. It shows the book-unavailable alert while the book does not open
// and the root view otherwise, following the model. Closing it asks the quit
// controller to end the program.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    // Makes the content shown once the book is open.
    using RootFactory = std::function<QWidget*(QWidget* parent)>;

    MainWindow(AppModel& model, Clock& clock, const Phrases& phrases, RootFactory root,
               QWidget* parent = nullptr);

    // The content now shown: the alert's view or the root view.
    QWidget* content() const;

signals:
    void quitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showContent();

    AppModel& model_;
    Clock& clock_;
    const Phrases& phrases_;
    RootFactory root_;
    QStackedWidget* stack_;
};

} // namespace norvalle
