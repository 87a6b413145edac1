#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <QWidget>
#include <optional>
#include <vector>

class QScrollArea;
class QVBoxLayout;

// The agenda's month: a header of weekday names over the focused month's whole weeks,
// Monday to Sunday, each a week row of day cells with the week's bands. The weeks share
// the height under the header; where that leaves a week lower than its least height (a day's
// header and one item row) they keep it and scroll under the header, the week holding today,
// else the month's first, brought into sight. It follows the model and updates its rows in
// place.
namespace norvalle {

class AppModel;
class PeriodLoadingMark;
class WeekRow;
class WeekdayHeader;
struct BlockDrawing;

class MonthGrid final : public QWidget {
public:
    MonthGrid(AppModel& model, ViewEnvironment environment, const BlockDrawing& drawing,
              QWidget* parent = nullptr);

    // The header's weekday names, as shown.
    std::vector<QString> weekdayTexts() const;
    // The week rows shown.
    std::vector<WeekRow*> shownWeeks() const;
    // What the weeks scroll in, under the header.
    QScrollArea* scrollArea() const { return scroll_; }
    PeriodLoadingMark* loadingMark() const { return loadingMark_; }

    // A weekday's abbreviated name in the display locale, upper-cased ("LUN.").
    static QString weekdayText(const ViewEnvironment& environment, CalendarDate day);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    // Scrolls the week holding today, else the first week, into sight.
    void revealAnchorWeek();
    void applyLook();
    void colourDivider(QWidget* line) const;

    AppModel& model_;
    ViewEnvironment environment_;
    const BlockDrawing& drawing_;
    WeekdayHeader* header_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* weeksArea_ = nullptr;
    QVBoxLayout* weeks_ = nullptr;
    std::vector<WeekRow*> rows_;
    QWidget* headerDivider_ = nullptr;
    std::vector<QWidget*> dividers_;
    // The week brought into sight, and the first day of the weeks it was brought in.
    std::size_t anchorWeek_ = 0;
    std::optional<CalendarDate> anchorFirstDay_;
    // Over the weeks while their calendar events are read.
    PeriodLoadingMark* loadingMark_ = nullptr;
};

} // namespace norvalle
