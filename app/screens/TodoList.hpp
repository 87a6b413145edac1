#pragma once

#include "app/items/ItemClicks.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/screens/TodoChosenRow.hpp"
#include "app/screens/TodoListModel.hpp"
#include "app/views/AppModelThingViews.hpp"

#include <QListView>
#include <QPointer>
#include <functional>

// The to-do list: one item view whose delegate paints the group titles and the things'
// lines. Only the offer card and the chosen row's buttons are widgets, laid over their
// rows. A click chooses a row's thing, a double click or Return opens it, the arrows
// walk every shown thing across the groups, a click on a ribbon bookmarks, and a row's
// context menu is its thing's. The chosen row reads to assistive tools as selected.
namespace norvalle {

class AppModel;
class TodoRowDelegate;

class TodoList final : public QListView {
public:
    using Factory = std::function<QWidget*(QWidget* parent)>;

    // `backupOffer` makes the offer card; empty, the offer row stays bare.
    TodoList(AppModel& model, const ViewEnvironment& environment, Factory backupOffer,
             QWidget* parent = nullptr);
    ~TodoList() override;

    // Shows these rows, which borrow their things from `lists`.
    void setRows(std::shared_ptr<const TodoLists> lists, std::vector<TodoRow> rows);
    // The chosen thing changed: moves the ground, the buttons and the selection.
    void followChoice();

    const TodoListModel& rows() const { return *rows_; }
    TodoChosenRow* chosenRow() const { return chosenRow_; }
    QWidget* offerCard() const { return offer_; }
    // The painted rectangle of a row, in the viewport; empty when it is not listed.
    QRect rowRect(const std::string& key) const;
    const TodoRowDelegate& delegate() const { return *delegate_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    const TodoRow* rowAt(QPoint at) const;
    ItemClicks::Actions actionsFor(const std::string& trackerId);
    void setHovered(std::optional<std::string> key);
    // Makes, keeps or drops the chosen row's widgets, and selects the chosen row.
    void syncChosenRow();
    void discardChosenRow();
    void placeWidgets();
    void relayout();
    // Whether the offer card or the chosen row now asks another height than its row has.
    bool widgetsOutgrewRows() const;

    AppModel& model_;
    AppModelThingViews views_;
    ViewEnvironment environment_;
    Factory makeOffer_;
    TodoListModel* rows_;
    TodoRowDelegate* delegate_;
    QPointer<TodoChosenRow> chosenRow_;
    QPointer<QWidget> offer_;
    std::optional<std::string> hovered_;
    ItemClicks clicks_;
    std::string pressedKey_;
};

} // namespace norvalle
