#pragma once

// A picker of days with a four-digit year, bound to the days the book can store
// (1900-01-01 ... 2200-12-31) and, when asked, to a later first or an earlier last
// day. Its bounds are set with its signals blocked: Qt moves the value into new bounds,
// which would otherwise read as the user's choice.

#include "core/calendar/CalendarDate.hpp"

#include <QDateEdit>
#include <optional>

namespace norvalle {

QDate toQDate(CalendarDate day);
CalendarDate fromQDate(const QDate& date);
// The locale's short date with the year written in full ("M/d/yy" shows "M/d/yyyy").
QString fourDigitYearFormat(const QLocale& locale);

class DateTyping;

class DayPicker final : public QDateEdit {
public:
    // `locale` writes the days: the interface language's.
    DayPicker(const QLocale& locale, QWidget* parent);

    CalendarDate day() const { return fromQDate(date()); }
    // Shows the day and the bounds; the day itself is never changed by the bounds.
    void show(CalendarDate day, std::optional<CalendarDate> earliest,
              std::optional<CalendarDate> latest);

    // Whole dates typed into the picker, and their refusals.
    DateTyping& typing() const { return *typing_; }

    // Wide enough for the widest day its format writes, in its font: Qt measures only the
    // first and last days of the range, whose digits may be narrower.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    DateTyping* typing_;
};

} // namespace norvalle
