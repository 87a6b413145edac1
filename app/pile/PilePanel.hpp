#pragma once

#include "app/agenda/AgendaSidePanel.hpp"
#include "app/clock/Clock.hpp"
#include "app/pile/PileListView.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/agenda/PanelDrop.hpp"

#include <memory>
#include <optional>

class QLabel;

// The side panel of the agenda: the tabs of its four views (and the current view's hint
// while it is narrower than 560), the list of the view, and the strip that points to the
// other views of the chosen thing. The tabs stay in sight above the list at every text
// size; at accessibility sizes the hint is the list's first row and scrolls with it. It follows the
// model in place, one refresh per turn; it takes the keyboard on a click and when a thing is
// chosen, and then answers the arrows, Return and Space. Dragging an item of the agenda over it
// shows what a drop does, and dropping does it.
namespace norvalle {

class AppModel;
class AppModelThingViews;
class CoalescedRefresh;
class ElsewhereStrip;
class PanelDropDelegate;
class PanelDropZone;
class PanelTabs;

class PilePanel final : public AgendaSidePanel {
    Q_OBJECT

public:
    struct Parts {
        PileListView::Parts list;
        Edge edge = Edge::leading;
    };

    PilePanel(AppModel& model, const ViewEnvironment& environment, Clock& clock, Parts parts,
              QWidget* parent = nullptr);
    ~PilePanel() override;

    void setEdge(Edge edge) override;
    Edge edge() const override { return edge_; }
    bool isWide() const { return isWide_; }

    PanelTabs& tabs() const { return *tabs_; }
    QLabel& hint() const { return *hint_; }
    QWidget& header() const { return *header_; }
    PileListView& list() const { return *list_; }
    ElsewhereStrip& strip() const { return *strip_; }
    PanelDropZone& dropZone() const { return *zone_; }
    PanelDropDelegate& dropDelegate() const { return *drop_; }
    // Runs a refresh that is due now rather than at the next turn.
    void refreshNow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* makeHeader();
    // At accessibility sizes the hint is the list's first row and scrolls with it;
    // otherwise it stands under the tabs.
    void placeHint();
    void follow();
    void refresh();
    void refreshStrip();
    void measureHeader();
    void scrollTo(const std::optional<std::string>& key, bool anchored);

    AppModel& model_;
    ViewEnvironment environment_;
    Clock& clock_;
    Parts parts_;
    Edge edge_;
    std::unique_ptr<AppModelThingViews> views_;
    std::unique_ptr<PanelDropDelegate> drop_;
    CoalescedRefresh* refresh_ = nullptr;
    QWidget* header_ = nullptr;
    PanelTabs* tabs_ = nullptr;
    QLabel* hint_ = nullptr;
    // The hint on its ground, wherever it stands.
    QWidget* hintBox_ = nullptr;
    PileListView* list_ = nullptr;
    ElsewhereStrip* strip_ = nullptr;
    PanelDropZone* zone_ = nullptr;
    bool isWide_ = false;
    // What the refresh scrolls to after it laid the rows out: a key, and whether the row
    // goes to the top; and whether the panel then takes the keyboard.
    std::optional<std::pair<std::string, bool>> pendingScroll_;
    bool pendingFocus_ = false;
    std::optional<std::string> lastDoneItemId_;
    Timer viewScroll_;
};

} // namespace norvalle
