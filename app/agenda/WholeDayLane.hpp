#pragma once

#include "app/agenda/WholeDayDropDelegate.hpp"
#include "app/agenda/WholeDayLaneRows.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/agenda/BlockDrawing.hpp"

#include <QWidget>
#include <limits>
#include <optional>
#include <vector>

class QLabel;

// The strip above the hour canvas with the items of the shown days that have no time:
// the "event.allDay" heading in capitals, then each item's bar over its days in the row
// it was placed in, up to the row limit, and under them, for each day that hides items,
// "+N" with the hidden titles as its tooltip (events' titles masked as the model masks
// them); a lane with room for that one line only leads it with the titles their days hold.
// Each day's column takes whole-day drops and is lit while it is the grid's
// whole-day target. The bars are items of their own; the "+N" labels take no clicks.
namespace norvalle {

class AppModel;
class WholeDayBar;

class WholeDayLane final : public QWidget {
public:
    static constexpr double gutter = 46;
    static constexpr int headingSpacing = 4;
    static constexpr double zoneRadius = 8;
    // Kept clear below the lane, over the divider.
    static constexpr int bottomPadding = 6;
    // Kept clear each side of a "+N" label in its day column.
    static constexpr double moreMargin = 2;

    struct Input {
        std::vector<WholeDayEntry> entries;
        std::vector<CalendarDate> days;
        CalendarDate today;
        std::int64_t maxRows = 4;
    };

    // `target` is the grid's whole-day target, which the header row shares; the grid
    // repaints the lane when it changes.
    WholeDayLane(AppModel& model, const ViewEnvironment& environment, const BlockDrawing& drawing,
                 WholeDayDropDelegate::Target target, QWidget* parent = nullptr);

    void setInput(Input input);
    // The most height the lane may take: it shows fewer rows of bars, down to none, and
    // counts the rest under "+N", rather than grow past it. Unbounded at first.
    void setRoom(double room);
    const Input& input() const { return input_; }
    const WholeDayLaneRows& rows() const { return rows_; }

    // A lane row and an item, scaled with the text like the smallest caption.
    double rowHeight() const;
    double itemHeight() const;
    double columnWidth() const;
    // The day of the column under x; none over the gutter.
    std::optional<CalendarDate> dayAt(double x) const;

    std::vector<WholeDayBar*> bars() const;
    // The "+N" label of a day column; null when the day hides nothing.
    QLabel* moreLabel(std::size_t day) const;

    // The lane's height were it to show `maxRows` rows at most, fewer where they would
    // take more than `room`.
    int heightWithin(std::int64_t maxRows, double room) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QFont headingFont() const;
    // The "+N" labels' font, which grows with the look's text size past the lane's own.
    QFont moreFont() const;
    // The height of the row of "+N" labels: a row, taller where their font needs it.
    double moreRowHeight() const;
    // The height the rows take, the row of "+N" labels at its own height.
    double rowsHeight(const WholeDayLaneRows& rows) const;
    WholeDayLaneRows rowsWithin(std::int64_t maxRows, double room) const;
    double areaTop() const;
    void arrange();
    // Where the lane holds one line and it would show only counts, each entry of the first
    // row whose days hold its title's start leads it over them, the entries those days hide
    // counted after it; the other days keep their counts.
    struct Lead {
        std::size_t first = 0;
        std::size_t last = 0;
        std::vector<const WholeDayEntry*> others;
        double countLeft = 0;
        double countWidth = 0;
    };
    // Places the leading entries' bars in the line at `lineTop`; none where the line has
    // bars already.
    std::vector<Lead> leadEntries(double lineTop);
    // `entry` leading the line at `lineTop` over its days in `bar`; none where the bar there
    // would not show its title's readable start.
    std::optional<Lead> leadWith(const WholeDayEntry& entry, WholeDayBar& bar, double lineTop);
    void showMore(QLabel& label, const std::vector<const WholeDayEntry*>& hidden,
                  const QRectF& place);
    // Splits the entries into the most rows, up to the input's limit, that fit the room.
    void splitRows();
    QString hiddenTitle(const WholeDayEntry& entry) const;

    AppModel& model_;
    const ViewEnvironment& environment_;
    const BlockDrawing& drawing_;
    WholeDayDropDelegate::Target target_;
    Input input_;
    double room_ = std::numeric_limits<double>::infinity();
    WholeDayLaneRows rows_;
    std::vector<WholeDayBar*> bars_;
    std::vector<QLabel*> mores_;
};

} // namespace norvalle
