#pragma once

#include "app/agenda/FitBands.hpp"
#include "app/agenda/GridBand.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/screens/MonthLayout.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <QWidget>
#include <vector>

// One week of the month grid: seven day cells side by side and the week's bands across
// them under the day numbers, as many band rows as the row's height allows, the rest
// behind an overflow control in the last row used. The bands are the agenda's band views
// (choose, open, menu, drag) and the overflow its more-bands button.
namespace norvalle {

class AppModel;
class BandView;
class DayCell;
class MoreBandsView;
struct BlockDrawing;

class WeekRow final : public QWidget {
public:
    struct Week {
        std::vector<CalendarDate> days;
        std::int64_t month = 1;
        CalendarDate today;
        std::vector<GridBand> bands;
    };

    WeekRow(AppModel& model, ViewEnvironment environment, const BlockDrawing& drawing,
            QWidget* parent = nullptr);

    void setWeek(Week week);
    // The cells read their items again.
    void refresh();
    const std::vector<DayCell*>& cells() const { return cells_; }
    // The band views in use, in the order of the shown bands.
    std::vector<BandView*> bandViews() const;
    // The overflow control; hidden when every band fits.
    MoreBandsView* overflowControl() const { return more_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    MonthLayout::BandRows bandRows() const;
    void placeBands(const FittedBands& fitted, const MonthLayout::BandRows& rows);
    void placeOverflow(const FittedBands& fitted, const MonthLayout::BandRows& rows);

    AppModel& model_;
    ViewEnvironment environment_;
    const BlockDrawing& drawing_;
    Week week_;
    std::vector<DayCell*> cells_;
    std::vector<BandView*> bandViews_;
    std::size_t bandsUsed_ = 0;
    MoreBandsView* more_ = nullptr;
};

} // namespace norvalle
