#pragma once

#include "app/clock/Clock.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QMainWindow>
#include <functional>

class QStackedWidget;

namespace norvalle {

class AppModel;

// The one main window: 1180×800, never smaller than 960×480, titled with the
// program's name. It shows the book-unavailable alert while the book does not open
// and the root view otherwise, following the model. Closing it asks the quit
// controller to end the program. It keeps inside the screen's available area: its
// first size, any size it is given and its least size, which grows where a screen needs
// more height at a larger text size.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    // Makes the content shown once the book is open.
    using RootFactory = std::function<QWidget*(QWidget* parent)>;

    MainWindow(AppModel& model, Clock& clock, const ViewEnvironment& environment, RootFactory root,
               QWidget* parent = nullptr);

    // The content now shown: the alert's view or the root view.
    QWidget* content() const;

    static constexpr QSize firstSize{1180, 800};
    static constexpr QSize leastSize{960, 480};

    // The least height grows to let `part`, a screen of the content, have `partLeast`,
    // within the screen's available area; never below the least size.
    void holdLeastHeight(const QWidget& part, int partLeast);
    // Brings the window, its frame included, inside `available`, the screen's area less
    // its panels: smaller where it is larger, then moved in.
    void keepInside(const QRect& available);

signals:
    void quitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showContent();

    AppModel& model_;
    Clock& clock_;
    ViewEnvironment environment_;
    RootFactory root_;
    QStackedWidget* stack_;
};

} // namespace norvalle
