#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <QWidget>
#include <optional>
#include <vector>

// The week grid's header row: a spacer over the time gutter, then per day its short
// weekday name, upper-cased, over its day of the month, today's in a petrol circle. The
// compact form, for a short window, draws a smaller number with tighter margins, beside
// the weekday where the column is wide enough for both, else under it.
namespace norvalle {

class WeekHeader final : public QWidget {
public:
    explicit WeekHeader(const ViewEnvironment& environment, QWidget* parent = nullptr);

    void setDays(std::vector<CalendarDate> days, CalendarDate today);
    // Width kept clear at the trailing end, over the canvas's scroll bar, so that the
    // header's columns stand over the canvas's.
    void setTrailingReserve(int width);
    // The weekday as the header writes it: abbreviated, upper-cased, in the interface
    // language.
    QString weekdayText(CalendarDate day) const;
    // The day numbers' font at the look's text size, smaller in the compact form.
    QFont dateFont() const;
    void setCompact(bool compact);
    bool isCompact() const { return compact_; }

    // The day whose cell is under a drag, and the day of a dropped thing that waits for an
    // answer without a time: both light their cell.
    void setTargetDay(std::optional<CalendarDate> day);
    const std::optional<CalendarDate>& targetDay() const { return targetDay_; }
    void setPendingDay(std::optional<CalendarDate> day);
    bool isLit(CalendarDate day) const;
    // The day of the cell under x; none over the gutter.
    std::optional<CalendarDate> dayAt(double x) const;

    // The row's height in the compact form or the usual one.
    int heightIn(bool compact) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ViewEnvironment environment_;
    std::vector<CalendarDate> days_;
    CalendarDate today_;
    // Whether the weekday and the number of a day stand side by side in its column.
    bool isOneLine(double column) const;

    int trailingReserve_ = 0;
    bool compact_ = false;
    std::optional<CalendarDate> targetDay_;
    std::optional<CalendarDate> pendingDay_;
};

} // namespace norvalle
