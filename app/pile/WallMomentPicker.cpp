/*
 * Wraps QDateTimeEdit so that its value goes in and out as a LocalDateTime, with UTC date-times in
 * between. The methods that set the value, the minimum or the format block the widget's signals
 * while they do so.
 */
#include "app/pile/WallMomentPicker.hpp"

#include "app/editor/DateTyping.hpp"
#include "app/editor/DayPicker.hpp"
#include "core/calendar/EngineConfig.hpp"

#include <QSignalBlocker>

namespace norvalle {

namespace {

// Wall values are kept as UTC date-times, a zone without gaps.
QDateTime toWall(const LocalDateTime& value) {
    // Minutes count from midnight: 135 becomes 2:15. They must stay below a full day, or the QTime
    // is invalid.
    return QDateTime(toQDate(value.date), QTime(int(value.minutes / 60), int(value.minutes % 60)),
                     Qt::UTC);
}

} // namespace

WallMomentPicker::WallMomentPicker(const QLocale& locale, const QString& timeFormat,
                                   QWidget* parent)
    : QDateTimeEdit(parent), dayFormat_(fourDigitYearFormat(locale)), timeFormat_(timeFormat),
      typing_(new DateTyping(*this)) {
    setLocale(locale);
    // Has to match the UTC values of toWall, so that hours are neither shifted nor skipped between
    // the two.
    setTimeSpec(Qt::UTC);
    setCalendarPopup(true);
    // The range ends on the last minute of the last day, so that day can be picked with any time.
    setDateTimeRange(toWall({CalendarDate::distantPast, 0}),
                     toWall({CalendarDate::distantFuture, EngineConfig::minutesPerDay - 1}));
    setShowsTime(true);
}

LocalDateTime WallMomentPicker::wallValue() const {
    const QDateTime value = dateTime();
    return {fromQDate(value.date()), value.time().hour() * 60 + value.time().minute()};
}

void WallMomentPicker::showValue(const LocalDateTime& value) {
    const QSignalBlocker blocker(this);
    setDateTime(toWall(value));
}

void WallMomentPicker::setEarliest(const LocalDateTime& earliest) {
    // Raising the minimum past the shown value makes Qt move the value, which would otherwise emit
    // a change.
    const QSignalBlocker blocker(this);
    setMinimumDateTime(toWall(earliest));
}

void WallMomentPicker::setShowsTime(bool showsTime) {
    const QSignalBlocker blocker(this);
    setDisplayFormat(showsTime ? dayFormat_ + QLatin1Char(' ') + timeFormat_ : dayFormat_);
}

} // namespace norvalle
