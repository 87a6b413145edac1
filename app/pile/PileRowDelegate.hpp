#pragma once

#include "app/pile/PileRows.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QStyledItemDelegate>
#include <functional>

// Paints the side panel's rows that are not widgets, with the shared paint functions:
// the folded cards, the section and month titles, the notes and the completions. A row
// that is a widget (the focus card, the empty pile, the backup offer) is given the
// widget's height and nothing is painted under it.
namespace norvalle {

class AppModel;
class PileListModel;

class PileRowDelegate final : public QStyledItemDelegate {
public:
    // `widgetHeight` gives the height of a widget row at a width.
    PileRowDelegate(AppModel& model, ViewEnvironment environment, const PileListModel& rows,
                    std::function<int(const PileRow&, int width)> widgetHeight,
                    QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The row's accessible sentence: what it shows, in reading order.
    QString describe(const PileRow& row) const;

    // The room left at the bottom of the current done row for its two buttons.
    int doneButtonsHeight() const;
    // Where the current done row's buttons go, inside the row's rectangle.
    QPoint doneButtonsOrigin(const QRect& rowRect) const;

private:
    int height(const PileRow& row, int width) const;
    void paintCard(QPainter& painter, const QRectF& rect, const Entry& entry, bool hovered) const;
    void paintDone(QPainter& painter, const QRectF& rect, const PanelViews::DoneItem& item) const;
    void paintTitle(QPainter& painter, const QRectF& rect, const PileRow& row) const;
    void paintNote(QPainter& painter, const QRectF& rect, const PileRow& row) const;
    // The title with the once mark and for whom the thing is, elided to the width.
    void paintEntryTitle(QPainter& painter, QPointF origin, double width,
                         const Tracker& tracker) const;
    // The call chip at the right end of a line; its width.
    double callChipWidth() const;
    void paintCallChip(QPainter& painter, QPointF origin) const;
    bool isCurrentDone(const PanelViews::DoneItem& item) const;

    AppModel& model_;
    ViewEnvironment environment_;
    const PileListModel& rows_;
    std::function<int(const PileRow&, int width)> widgetHeight_;
};

} // namespace norvalle
