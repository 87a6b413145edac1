#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <QWidget>
#include <vector>

class QScrollArea;
class QVBoxLayout;

// The agenda's month: a header of weekday names over the focused month's whole weeks,
// Monday to Sunday, each a week row of day cells with the week's bands. The weeks share
// the height under the header; where that leaves a week less than its least height they
// keep it and scroll under the header. It follows the model and updates its rows in place.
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
    PeriodLoadingMark* loadingMark() const { return loadingMark_; }

    // A weekday's abbreviated name in the display locale, upper-cased ("LUN.").
    static QString weekdayText(const ViewEnvironment& environment, CalendarDate day);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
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
    // Over the weeks while their calendar events are read.
    PeriodLoadingMark* loadingMark_ = nullptr;
};

} // namespace norvalle
