#pragma once

#include "app/model/state/ModelEnums.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <array>
#include <functional>

// The settings window: one tab per settings area, the selected one being the model's
// settingsTab, every tab shown at once in the bar, which widens past the frame where its
// labels need it at a large text size, the frame centred under it. Every tab takes one
// frame, as tall as the tallest tab needs, so the window keeps its size from tab to tab, within
// what the smallest screen holds of the whole window (its title bar and tab bar included): a tab
// taller than that scrolls. When that height changes the window keeps its place on the
// screen. It follows the look. Made with a
// parent, it stands over the parent's window and opens centred on it; Escape closes it.

class QTabWidget;

namespace norvalle {

class AppModel;

// A tab's preferred height; none for the backup tab, which chooses its own.
std::optional<int> preferredSettingsHeight(SettingsTab tab);

class SettingsWindow final : public QWidget {
public:
    using TabFactory = std::function<QWidget*(QWidget* parent)>;
    // In the order of settingsTabList; a tab without a factory is not shown.
    using Tabs = std::array<TabFactory, 6>;

    SettingsWindow(AppModel& model, const ViewEnvironment& environment, Tabs tabs,
                   QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    // The tabs shown, in order.
    std::vector<SettingsTab> shownTabs() const { return shown_; }

protected:
    // A tab that asks for a new layout (its ideal height followed its state or the text
    // size) frames the tabs again.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyLook();
    void followModel();
    void frameTabs();
    // The width of the tab bar: the frame's, or wider where the tab labels need it at the
    // text size, as far as the screen holds the window.
    int barWidth() const;
    // Moves the window to `place`, or up as far as it needs to be whole on its screen.
    void keepOnScreen(QPoint place);
    // Centres the window on its parent's window, when it has a parent.
    void centreOverParent();
    // The height the desktop's frame adds to the window: its title bar and borders.
    int decorationHeight() const;

    AppModel& model_;
    ViewEnvironment environment_;
    QTabWidget* tabs_;
    std::vector<SettingsTab> shown_;
    // The frame's height when the tabs were last framed.
    int framedDecoration_ = 0;
};

} // namespace norvalle
