#pragma once

#include "app/clock/Clock.hpp"
#include "app/presentation/gui/SheetHeight.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QMainWindow>
#include <functional>
#include <optional>

class QStackedWidget;

namespace norvalle {

class AppModel;

// The one main window: 1180×800, never smaller than 960×480, titled with the
// program's name. It shows the book-unavailable alert while the book does not open
// and the root view otherwise, following the model. Closing it asks the quit
// controller to end the program. It keeps inside the screen's available area, its
// desktop's frame included: its first size, any size it is given and its least size,
// which grows where a screen needs more height at a larger text size. Until the desktop
// has framed it, a typical frame is reserved; once framed, a size it was fitted to is
// fitted again to the frame the desktop gave.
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
    // The frame reserved around the window before the desktop has framed it: a title bar
    // as high as the common desktops' (their title bars are 24 to 38 high) and thin
    // borders.
    static constexpr QMargins typicalFrame = typicalWindowFrame;

    // The least height grows to let `part`, a screen of the content, have `partLeast`,
    // within the screen's available area; never below the least size.
    void holdLeastHeight(const QWidget& part, int partLeast);
    // Brings the window, its frame included, inside `available`, the screen's area less
    // its panels: smaller where it is larger, then moved in. Asked before the window is
    // framed, it is asked again once the desktop has framed it, while the window keeps
    // the size it was given.
    void keepInside(const QRect& available);
    // The frame around the window: the desktop's once it has framed the window, else
    // the typical frame.
    QMargins frameAround() const;

signals:
    void quitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // What the window was last fitted to, to fit it again once the desktop frames it.
    struct Fitting {
        QRect available;
        // The size asked for, and the size and frame it was fitted with.
        QSize asked;
        QSize fitted;
        QMargins frame;
    };

    void showContent();
    void fitInside(Fitting& fitting);
    // Fits the window again where its frame is no longer the one it was fitted with.
    void fitToNewFrame();

    AppModel& model_;
    Clock& clock_;
    ViewEnvironment environment_;
    RootFactory root_;
    QStackedWidget* stack_;
    std::optional<Fitting> fitting_;
};

} // namespace norvalle
