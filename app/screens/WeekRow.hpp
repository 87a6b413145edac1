#pragma once

#include "app/agenda/GridBand.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/screens/MonthLayout.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <QWidget>
#include <vector>

// One week of the month grid: seven day cells side by side and the week's bands across
// them under the day numbers, never lower than a day's header and one item row, as many
// band rows as the row's height allows and as leave each day room for its items; the
// bands that give way are counted in the overflow button of each day they cover. The
// bands are the agenda's band views (choose, open, menu, drag).
namespace norvalle {

class AppModel;
class BandView;
class DayCell;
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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // No lower than a day's header and one item row at the text size.
    void keepItemRowHeight();
    void arrange();
    MonthLayout::BandRows bandRows() const;
    void placeBands(const std::vector<GridBand>& shown, const MonthLayout::BandRows& rows);

    AppModel& model_;
    ViewEnvironment environment_;
    const BlockDrawing& drawing_;
    Week week_;
    std::vector<DayCell*> cells_;
    std::vector<BandView*> bandViews_;
    std::size_t bandsUsed_ = 0;
};

} // namespace norvalle
