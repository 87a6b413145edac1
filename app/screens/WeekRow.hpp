#pragma once

#include "app/agenda/GridBand.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <QWidget>
#include <vector>

// One week of the month grid: seven day cells side by side and the week's bands across
// them under the day numbers, as many band rows as the row's height allows, the rest
// counted in the last row used.
namespace norvalle {

class AppModel;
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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class BandLayer;
    void arrange();

    AppModel& model_;
    ViewEnvironment environment_;
    const BlockDrawing& drawing_;
    Week week_;
    std::vector<DayCell*> cells_;
    BandLayer* bands_ = nullptr;
};

} // namespace norvalle
