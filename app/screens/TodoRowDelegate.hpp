#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/screens/TodoListModel.hpp"

#include <QStyledItemDelegate>
#include <functional>

// Paints the to-do list's rows: a group's title over a full-width divider, and a thing's
// line over a divider indented past its badge, on a pale petrol ground while it is the
// chosen thing, with its bookmark ribbon (the empty one only under the pointer). The
// offer card and the chosen row's buttons are widgets laid over their rows; their rows
// are given the widgets' heights.
namespace norvalle {

class AppModel;

class TodoRowDelegate final : public QStyledItemDelegate {
public:
    // The space between the list's edges and its rows.
    static constexpr double listPadding = 12;

    struct Reach {
        std::function<std::optional<std::string>()> chosen;
        std::function<std::optional<std::string>()> hovered;
        // The height of the offer card, and of the chosen row's action buttons, at a width.
        std::function<int(int width)> offerHeight;
        std::function<int(int width)> actionsHeight;
        // The width of the chosen row's buttons at the end of its line.
        std::function<int()> chosenTrailing;
        // The width the rows are laid out in.
        std::function<int()> listWidth;
    };

    TodoRowDelegate(AppModel& model, ViewEnvironment environment, const TodoListModel& rows,
                    Reach reach, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The row's accessible sentence.
    QString describe(const TodoRow& row) const;

    // Inside a thing row's rectangle: the rounded ground of the row, its line, the
    // bookmark ribbon at the line's end, and the room under the line for the action buttons.
    QRectF groundRect(const QRect& rowRect) const;
    QRectF lineRect(const QRect& rowRect) const;
    QRectF ribbonRect(const QRect& rowRect) const;
    QRectF actionsRect(const QRect& rowRect) const;
    // The room the offer card takes in its row.
    QRect offerRect(const QRect& rowRect) const;
    // The width the chosen row's buttons are laid out in, for a list of that width.
    static int actionsWidth(int listWidth);

private:
    int height(const TodoRow& row, int width) const;
    void paintTitle(QPainter& painter, const QRectF& rect, const TodoRow& row) const;
    void paintThing(QPainter& painter, const QRectF& rect, const TodoRow& row) const;
    bool isChosen(const TodoRow& row) const;
    bool offersBookmark(const Entry& entry) const;

    AppModel& model_;
    ViewEnvironment environment_;
    const TodoListModel& rows_;
    Reach reach_;
};

} // namespace norvalle
