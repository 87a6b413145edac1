#pragma once

#include "app/items/ItemClicks.hpp"
#include "app/presentation/gui/ReadableStart.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/screens/DayItems.hpp"

#include <QWidget>
#include <functional>
#include <optional>

// One item of a month day, on one line: a planned thing on its cloud, a done thing on
// its tint, a whole-day event on grey, or a timed event with its calendar's dot. A click
// chooses it, a double click opens it, and its menu is the agenda item's. A timed event
// the grid may move is dragged by its cell. A title the row cuts short with "…" is its
// tooltip, whole; a row too narrow for its first five letters and "…" shows its marks.
namespace norvalle {

class AppModel;
struct BlockDrawing;

class DayItemRow final : public QWidget {
public:
    static constexpr int rowHeight = 17;
    // The row's height at the environment's text size: 17, or the caption's line and a
    // point above and below where that is taller.
    static int heightAt(const ViewEnvironment& environment);

    DayItemRow(AppModel& model, ViewEnvironment environment, const BlockDrawing& drawing,
               DayItem item, QWidget* parent = nullptr);

    const DayItem& item() const { return item_; }
    // The time and title as shown.
    QString timeText() const;
    QString titleText() const;
    QColor dotColor() const;
    bool isSelected() const;
    // Whether the row's width cuts its title short.
    bool cutsTitle() const;
    // Whether the row leaves its time out for want of room.
    bool hidesTime() const;
    // What the row's tooltip tells: its time and title where the time is left out, its
    // title where it is cut short; else nothing.
    QString toolTipText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Told of a pull of the drag distance on a movable timed event, with the drag's text.
    void onDragPulled(std::function<void(const QString&)> pulled) { pulled_ = std::move(pulled); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Clicks on an item stay with it: the cell's own clicks clear the selection.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Where the row's parts start, from its left edge, and which it draws; the title runs
    // to 3 points short of the right edge.
    struct Parts {
        double mark = 0;
        double time = 0;
        double symbol = 0;
        double title = 0;
        // Whether the mark is drawn: the colour dot of a planned thing or a timed event,
        // the check of a done thing.
        bool showsMark = false;
        // Whether the time is drawn: not where it leaves no room for the title.
        bool showsTime = false;
        // Whether the category's symbol is drawn.
        bool showsSymbol = false;
        // Whether the title is drawn: not where the row has no room for its readable
        // start even alone, the row then showing its marks.
        bool showsTitle = false;
    };
    // The marks give way before the title's readable start: the time first, then the
    // colour dot, then the category's symbol, then the done check; where not even the
    // title alone fits, the dot or the check alone.
    Parts parts() const;
    QFont titleFont() const;
    // The calendar event the row shows; none for a thing's row.
    const AgendaEvent* shownCalendarEvent() const;
    QImage symbolImage(double side, double devicePixelRatio) const;
    double titleRoom(const Parts& at) const;
    // The title as drawn from `at`, and its font: whole, or cut with "…" no shorter than
    // its readable start, in a smaller font where that keeps it; none where the row shows
    // its marks alone.
    std::optional<ReadableTitle> fittedTitle(const Parts& at) const;
    ItemClicks::Actions actions();

    AppModel& model_;
    ViewEnvironment environment_;
    const BlockDrawing& drawing_;
    DayItem item_;
    std::function<void(const QString&)> pulled_;
};

} // namespace norvalle
