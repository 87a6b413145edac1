#include "app/editor/DayPicker.hpp"

#include "app/editor/DateTyping.hpp"

#include <QLocale>
#include <QSignalBlocker>

namespace norvalle {

QDate toQDate(CalendarDate day) {
    const auto parts = day.components();
    return QDate(int(parts.year), int(parts.month), int(parts.day));
}

CalendarDate fromQDate(const QDate& date) {
    return CalendarDate::fromComponents(date.year(), date.month(), date.day());
}

QString fourDigitYearFormat(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

DayPicker::DayPicker(const QLocale& locale, QWidget* parent)
    : QDateEdit(parent), typing_(new DateTyping(*this)) {
    setLocale(locale);
    setDisplayFormat(fourDigitYearFormat(locale));
    setCalendarPopup(true);
    setDateRange(toQDate(CalendarDate::distantPast), toQDate(CalendarDate::distantFuture));
}

void DayPicker::show(CalendarDate shown, std::optional<CalendarDate> earliest,
                     std::optional<CalendarDate> latest) {
    const QSignalBlocker blocker(this);
    const QDate first =
        toQDate(std::max(earliest.value_or(CalendarDate::distantPast), CalendarDate::distantPast));
    const QDate last = toQDate(
        std::min(latest.value_or(CalendarDate::distantFuture), CalendarDate::distantFuture));
    if (minimumDate() != first || maximumDate() != last)
        setDateRange(first, std::max(first, last));
    if (date() != toQDate(shown))
        setDate(toQDate(shown));
}

} // namespace norvalle
