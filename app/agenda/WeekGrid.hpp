#pragma once

#include "app/agenda/BlockNotes.hpp"
#include "app/agenda/GridBand.hpp"
#include "app/agenda/GridBlock.hpp"
#include "app/agenda/GridBlocks.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/agenda/BlockDrawing.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/records/WeekHours.hpp"

#include <QWidget>
#include <functional>
#include <vector>

class QFrame;
class QScrollArea;

// The week grid: the header row of days over an hour canvas in a vertical scroll area,
// on a paper card with a thin border. It is given its days, hours and a source of each
// day's blocks, and reads the model only for what the blocks its canvas places say
// (their status words and spoken labels) and, for the block under the pointer, whether it
// moves. New input updates the grid in place and keeps its scroll position.
namespace norvalle {

class AppModel;
class FloatingLane;
class PeriodLoadingMark;
class WeekCanvas;
class WeekHeader;
class WholeDayLane;

class WeekGrid final : public QWidget {
    Q_OBJECT

public:
    using Block = GridBlock;
    using Band = GridBand;
    // The share of the grid's height the whole-day lane may take.
    static constexpr double wholeDayShare = 0.35;
    // The hours the grid keeps in sight however short it is: the lanes above them give
    // way first, down to their own "+N".
    static constexpr int leastHoursInSight = 3;
    // Where a window is too short for those, the hours it keeps at least.
    static constexpr int floorHoursInSight = 1;

    struct Input {
        std::vector<CalendarDate> days;
        CalendarDate today;
        WeekHours hours{8, 20};
        std::vector<GridBand> bands;
        // Asked once per day and input.
        std::function<ColumnBlocks(CalendarDate)> blocks;
        bool showsDayNames = true;
        std::int64_t wholeDayRows = 4;
        // The days' calendar events are still being read: a mark over the hours says so.
        bool loading = false;
    };

    WeekGrid(AppModel& model, const ViewEnvironment& environment, const BlockDrawing& drawing,
             QWidget* parent = nullptr);

    void setInput(Input input);
    const Input& input() const { return input_; }
    // The minute of the day at which the now line stands; none hides it.
    void setNowMinute(std::optional<std::int64_t> minute);

    WeekCanvas* canvas() const { return canvas_; }
    // The compact header row, for a short window.
    void setCompact(bool compact);
    // Keeps the lanes at their least (the floating lane's "+N" alone, the whole-day lane's
    // row of "+N"), whatever the grid's height: a window too short for the header gives
    // the hours all it can.
    void setLanesAtLeast(bool atLeast);
    WeekHeader* header() const { return header_; }
    QScrollArea* scrollArea() const { return scroll_; }
    // The lanes above the hours; each is hidden while it has nothing to show.
    FloatingLane* floatingLane() const { return floatingLane_; }
    WholeDayLane* wholeDayLane() const { return wholeDayLane_; }
    PeriodLoadingMark* loadingMark() const { return loadingMark_; }
    // The height the shown lanes take in a grid `height` high, the whole-day lane with
    // `wholeDayRows` rows at most: both give the hours a share of the grid's height.
    int lanesHeightAt(int height, std::int64_t wholeDayRows) const;
    // The least height that keeps the hours in sight: the header row in its `compact`
    // form or not, the shown lanes at their least (the floating lane's "+N" alone, the
    // whole-day lane's row of "+N") and the first hours.
    int leastHeight(bool compact) const;
    // The same with the one hour the grid keeps where a window cannot give it more.
    int floorHeight(bool compact) const;
    // The least height of the hours' scroll area: the space above the first hour and
    // the hours kept in sight.
    static int hoursLeastHeight();
    // The space above the first hour and one hour: the hours' scroll area is never
    // shorter.
    static int hoursFloorHeight();
    // The day whose header cell and whole-day column are under a drag.
    void setWholeDayTarget(std::optional<CalendarDate> day);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QColor separatorInk() const;
    // What the model says of a block the canvas places.
    BlockNotes notesOf(const GridBlock& block) const;
    // The ghost or the lit header day of a dropped thing that waits for an answer.
    void showPending();
    void showLanes();
    // The rows the floating lane may use in its share of the grid's height, and their
    // height, the slot rules' scaled with the text so that larger text is not cut.
    std::pair<std::int64_t, double> floatingLaneRows() const { return floatingLaneRows(height()); }
    std::pair<std::int64_t, double> floatingLaneRows(int height) const;
    // What a grid `height` high leaves the lanes once the header row, the divider and the
    // hours kept in sight have theirs.
    int lanesRoom(int height) const;
    // The whole-day lane's most height in a grid `height` high, below a floating lane
    // `floating` high.
    double wholeDayRoom(int height, int floating) const;
    // Gives the floating and whole-day lanes new rows when the grid's height or the text
    // size changed.
    void fitFloatingLane();

    AppModel& model_;
    ViewEnvironment environment_;
    Input input_;
    bool lanesAtLeast_ = false;
    WeekHeader* header_;
    QWidget* headerStrip_;
    FloatingLane* floatingLane_;
    WholeDayLane* wholeDayLane_;
    QFrame* divider_;
    QScrollArea* scroll_;
    WeekCanvas* canvas_;
    PeriodLoadingMark* loadingMark_;
};

} // namespace norvalle
