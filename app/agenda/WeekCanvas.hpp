#pragma once

#include "app/agenda/BlockFace.hpp"
#include "app/agenda/BlockNotes.hpp"
#include "app/agenda/BlockPainter.hpp"
#include "app/agenda/GridGhosts.hpp"
#include "app/agenda/HiddenEventsMark.hpp"
#include "app/agenda/KeptGhost.hpp"
#include "app/agenda/WeekDropSlot.hpp"
#include "app/agenda/WeekGridGestures.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/services/CoveredMinutes.hpp"
#include "core/agenda/BlockWords.hpp"
#include "core/agenda/WeekDrop.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/records/WeekHours.hpp"

#include <QWidget>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

// The week grid's hour canvas: one painted widget for the day tints, the hour lines and
// labels, the notebook margin, the timed blocks, the marks counting the calendar events
// left out of a crowded day column, and the line at the current time. It keeps the list
// of its blocks' and marks' frames to answer what lies under a point, and offers each
// block to assistive technologies as a child with its spoken label, then each mark with
// its text. The widget is the scroll content: the hour rows with 10 points above the
// first hour (room for its label) and 12 below the last; canvas coordinates start at the
// first hour.
namespace norvalle {

class WeekCanvas final : public QWidget {
    Q_OBJECT

public:
    struct Content {
        std::vector<CalendarDate> days;
        CalendarDate today;
        WeekHours hours{8, 20};
        // By day, in the days' order.
        std::vector<std::vector<GridBlock>> blocks;
        // By day, the minutes of the events left out of `blocks` beforehand (see
        // placeBlocks); none for a day past its end.
        std::vector<std::vector<CoveredMinutes>> leftOutEvents;
        // Asked only for the blocks the canvas places, once per block and content, so
        // that a day of thousands of events costs the model no more than the few it
        // shows; without it the blocks have no notes.
        std::function<BlockNotes(const GridBlock&)> notes;
        // Whether a calendar event's block may be moved and resized here: asked when the
        // pointer first reaches the bottom edge of the block, once per block and content;
        // without it no block moves.
        std::function<bool(const GridBlock&)> movable;
    };

    // What lies under a point: a thing's block (an appointment or a completion), a
    // calendar event's block or the resize handle along the bottom of a movable one, the
    // mark of a day column's events left out, or the empty canvas.
    struct Hit {
        enum class Part { canvas, thing, event, handle, hiddenEvents };
        Part part = Part::canvas;
        // The block (none for a mark) and its day column, copied: a new layout during a
        // drag keeps them.
        std::optional<GridBlock> block;
        std::size_t column = 0;
    };
    static constexpr double handleHeight = 6;
    // The size of the drag picture under the pointer, which the drag tip keeps clear of.
    static constexpr QSizeF dragPreviewSize{34, 34};

    WeekCanvas(const ViewEnvironment& environment, const BlockDrawing& drawing,
               QWidget* parent = nullptr);

    // Takes new content and lays it out again; the widget is kept.
    void setContent(Content content);
    const Content& content() const { return content_; }
    // The minute of the day at which the now line stands; none hides it.
    void setNowMinute(std::optional<std::int64_t> minute);
    const std::optional<std::int64_t>& nowMinute() const { return nowMinute_; }

    static constexpr double spaceAbove = 10;
    static constexpr double spaceBelow = 12;
    // The height of the hour rows.
    double hoursHeight() const;
    // The widget's point of a point in canvas coordinates.
    QPointF widgetPoint(const QPointF& canvasPoint) const {
        return canvasPoint + QPointF(0, spaceAbove);
    }

    const BlockLineHeights& lines() const { return lines_; }
    double columnWidth() const;
    const std::vector<BlockFace>& faces() const { return faces_; }
    // The marks of the events left out, by day column, drawn in front of the blocks.
    const std::vector<HiddenEventsMark>& hiddenEventsMarks() const { return marks_; }
    // The front-most block under the point, in canvas coordinates.
    const BlockFace* faceAt(const QPointF& point) const;
    const HiddenEventsMark* hiddenEventsMarkAt(const QPointF& point) const;
    Hit hitAt(const QPointF& point) const;
    // The help text at a point in canvas coordinates: over an empty part of the day
    // columns, how a new event is made; over a block, its whole title when the block cuts
    // it short and, for a completion, that it moves by dragging; nothing over a mark or
    // the gutter.
    QString helpAt(const QPointF& point) const;
    // The canvas point of a point of the widget.
    QPointF canvasPoint(const QPointF& widgetPoint) const {
        return widgetPoint - QPointF(0, spaceAbove);
    }

    // The span drawn over empty canvas and the event moved or resized, shown as ghosts.
    void setDrawn(std::optional<DrawnSlot> drawn);
    void setMoving(std::optional<MovingEvent> moving);
    const std::optional<DrawnSlot>& drawn() const { return drawn_; }
    const std::optional<MovingEvent>& moving() const { return moving_; }

    // The slot under a drag over the canvas, what the drop would do there and the pointer.
    struct DropTarget {
        DropSlot slot;
        WeekDrop kind = WeekDrop::book;
        QPointF point;
        std::string title;
        std::string category;
        bool operator==(const DropTarget&) const = default;
    };
    void setDropTarget(std::optional<DropTarget> target);
    const std::optional<DropTarget>& dropTarget() const { return dropTarget_; }
    // How many minutes below its start the last pressed block was held (0 for anything
    // else): a drag of that block keeps it under the pointer.
    void setPressGrab(double minutes) { pressGrab_ = minutes; }
    // A dropped thing waiting for an answer at a time of a shown day: its column and time.
    struct PendingGhost {
        std::size_t column = 0;
        WallTime time;
        LandingThing thing;
    };
    void setPendingGhost(std::optional<PendingGhost> ghost);
    const std::optional<PendingGhost>& pendingGhost() const { return pendingGhost_; }
    // The length of a dropped thing, which its ghost shows.
    void setDropMinutes(std::int64_t minutes) { dropMinutes_ = minutes; }
    // Where the drag tip's bubble sits, kept while the pointer moves.
    const TipPlacement& tipPlacement() const { return tipPlacement_; }
    // The bubble's frame in canvas coordinates, while a drop target is set.
    std::optional<QRectF> tipRect() const;
    // The part of the widget the drop target's ghost and tip cover, with room for their
    // outlines and shadows; empty without a target. A drag that moves repaints only the
    // old and the new one.
    QRegion dropArea() const;
    double pressGrab() const { return pressGrab_; }
    // Paints the blocks with their kept pictures, or anew each time (for comparison).
    void setCachesBlocks(bool caches) { cachesBlocks_ = caches; }
    const BlockPainter& blockPainter() const { return painter_; }
    // Paints the background, tints, hour rows and margin alone.
    void paintBareGrid(QPainter& painter) const;
    // The hour rows that meet `area`, in canvas coordinates, over the whole tints.
    void paintBareGrid(QPainter& painter, const QRectF& area) const;
    void paintBlocks(QPainter& painter);
    // The blocks and marks that meet `area`, in canvas coordinates.
    void paintBlocks(QPainter& painter, const QRectF& area);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void measureLines();
    const BlockNotes& notesOf(const GridBlock& block);
    bool isMovable(const GridBlock& block) const;
    // The hour labels' font: the look's smallest caption, narrowed so that the widest
    // label fits the gutter.
    QFont hourLabelFont(const WeekHours& hours) const;
    void layOut();
    QString blockHelp(const BlockFace& face) const;
    void paintNowLine(QPainter& painter) const;
    void paintGhosts(QPainter& painter) const;
    void paintTip(QPainter& painter) const;
    QRectF ghostRect(std::size_t column, double fromMinute, double toMinute) const;
    QRectF tipBoundsNow() const;

    ViewEnvironment environment_;
    BlockPainter painter_;
    Content content_;
    BlockLineHeights lines_{13, 13, 1};
    std::vector<BlockFace> faces_;
    std::vector<HiddenEventsMark> marks_;
    // The notes of the blocks placed since the content came, and whether the blocks the
    // pointer met may move, by block id.
    std::unordered_map<std::string, BlockNotes> notes_;
    mutable std::unordered_map<std::string, bool> movable_;
    std::optional<std::int64_t> nowMinute_;
    bool cachesBlocks_ = true;
    std::optional<DrawnSlot> drawn_;
    std::optional<MovingEvent> moving_;
    std::optional<DropTarget> dropTarget_;
    double pressGrab_ = 0;
    std::optional<PendingGhost> pendingGhost_;
    TipPlacement tipPlacement_;
    mutable KeptGhost keptGhost_;
    // The words of the drop target's tip, written once per target.
    DragTipWords tipWords_;
    std::int64_t dropMinutes_ = 60;
    BlockDrawing drawing_;
};

} // namespace norvalle
