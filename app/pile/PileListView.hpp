#pragma once

#include "app/items/ItemClicks.hpp"
#include "app/pile/PileRows.hpp"
#include "app/presentation/gui/HoverFade.hpp"
#include "app/presentation/gui/SpringAnimation.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QListView>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

// The side panel's list: one item view whose delegate paints the folded cards, titles,
// notes and completions, keyed as the panel keys its rows. Only the focus card, the empty
// pile, the backup offer and the current completion's two buttons are widgets. A click
// chooses a row's thing (or completion), a double click opens it, a pull drags a card
// from the panel, and a row's context menu is its thing's.
namespace norvalle {

class AppModel;
class EmptyPile;
class PileCard;
class PileListModel;
class PileRowDelegate;
class ThingViewsModel;

class PileListView final : public QListView {
public:
    using Factory = std::function<QWidget*(QWidget* parent)>;
    struct Parts {
        std::filesystem::path resources;
        // The backup offer card and the returning-user block; none leaves them out.
        Factory backupOffer;
        Factory returningUser;
    };

    PileListView(AppModel& model, ThingViewsModel& views, const ViewEnvironment& environment,
                 Parts parts, QWidget* parent = nullptr);
    ~PileListView() override;

    // Reads the rows of the current view again and updates them by key.
    void refresh();
    // Shows `header` (not owned) as the first row, scrolling with the others; none takes
    // it out again, without deleting it. Takes effect at the next refresh.
    void setHeader(QWidget* header);
    // Brings the row of the key into sight: at the top, or by the least scroll; on the
    // panel's spring unless motion is reduced.
    void scrollToKey(const std::string& key, bool toTop);
    // Whether the opening focus card and the card folding away are on their way to
    // their heights.
    bool isFolding() const { return !motions_.empty(); }
    // How hovered the row of the key is drawn, 0 to 1.
    double hoverAmount(const std::string& key) const;

    const PileListModel& rows() const { return *rows_; }
    PileCard* focusCard() const;
    EmptyPile* emptyPile() const;
    QWidget* doneButtons() const { return doneButtons_; }
    // The painted rectangle of a row, in the viewport.
    QRect rowRect(const std::string& key) const;
    void doItemsLayout() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const PileRow* rowAt(QPoint at) const;
    ItemClicks::Actions actionsFor(const PileRow& row);
    // Whether a widget row's widget came, went or was laid out anew.
    bool syncWidgets();
    // Shows the vertical scroll bar before the rows are measured when they are sure to
    // overflow the viewport.
    void settleScrollBarBeforeLayout();
    QWidget* widgetFor(const PileRow& row);
    int widgetHeight(const PileRow& row, int width) const;
    // Whether a widget row's widget now asks another height than it stands at.
    bool widgetsOutgrewRows() const;
    void placeDoneButtons();
    // Puts each widget row's widget over its row.
    void placeWidgets();
    void takeBack(const PanelViews::DoneItem& item);
    void setHoveredKey(const std::string& key);
    // When the focus card moved to another row, the row that opens and the one that
    // folds start at the heights they stood at and ride the panel's spring to their own.
    void foldFocus(const std::string& opening, const std::map<std::string, int>& heightsBefore);
    bool isMoving(const std::string& key) const;
    int heightInMotion(const std::string& key, int natural) const;
    // Lays the rows out as they stand once the motion has ended.
    int scrollTargetAtRest(const QModelIndex& index, bool toTop);

    AppModel& model_;
    ThingViewsModel& views_;
    ViewEnvironment environment_;
    Parts parts_;
    PileListModel* rows_;
    PileRowDelegate* delegate_;
    // The widget of each widget row, by key.
    std::map<std::string, QPointer<QWidget>> widgets_;
    QWidget* doneButtons_ = nullptr;
    QPointer<QWidget> header_;
    SpringAnimation* scroll_ = nullptr;
    // The focus card's key, and the rows moving from their old heights to their new ones
    // with the fold's progress.
    std::optional<std::string> focusId_;
    std::string focusKey_;
    std::map<std::string, int> motions_;
    double foldProgress_ = 1;
    SpringAnimation* fold_ = nullptr;
    // The card under the pointer, and the fades of the cards it came over.
    std::string hoveredKey_;
    std::map<std::string, HoverFade*> hovers_;
    ItemClicks clicks_;
    bool placingWidgets_ = false;
    std::string pressedKey_;
};

} // namespace norvalle
