/*
 * Converts between calendar days and Qt's dates and keeps a date field within the range the
 * calendar allows. The constructor sets locale, format and range; show then sets the bounds and
 * the day without telling a change, while the size hints add the width that the widest digits need
 * over Qt's own hint.
 */
#include "app/editor/DayPicker.hpp"

#include "app/editor/DateTyping.hpp"

#include <QFontMetricsF>
#include <QLocale>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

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
    // A year already in four digits stays: replacing each "yy" in "yyyy" would give eight letters.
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

namespace {

// How much wider than Qt's measure the widest day of `picker`'s format is written.
int widestDayExtra(const QDateEdit& picker) {
    const QFontMetricsF metrics(picker.font());
    QChar widestDigit = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QLatin1Char(digit);
    // Two-digit months and days, every digit the widest.
    QString widest = picker.locale().toString(QDate(2000, 12, 28), picker.displayFormat());
    // With 8 as the widest digit, "12/28/2000" is measured as "88/88/8888".
    for (QChar& letter : widest)
        if (letter.isDigit())
            letter = widestDigit;
    const double measured =
        std::max(metrics.horizontalAdvance(
                     picker.locale().toString(picker.minimumDate(), picker.displayFormat())),
                 metrics.horizontalAdvance(
                     picker.locale().toString(picker.maximumDate(), picker.displayFormat())));
    // Rounded up so that no part of a pixel is lost: 73.2 against 70 adds 4. Never below 0, so the
    // hint cannot shrink.
    return std::max(0, static_cast<int>(std::ceil(metrics.horizontalAdvance(widest) - measured)));
}

} // namespace

QSize DayPicker::sizeHint() const {
    QSize hint = QDateEdit::sizeHint();
    hint.rwidth() += widestDayExtra(*this);
    return hint;
}

QSize DayPicker::minimumSizeHint() const {
    QSize hint = QDateEdit::minimumSizeHint();
    hint.rwidth() += widestDayExtra(*this);
    return hint;
}

void DayPicker::show(CalendarDate shown, std::optional<CalendarDate> earliest,
                     std::optional<CalendarDate> latest) {
    // The blocker covers setDate too, so DateTyping hears no change and does not emit taken.
    const QSignalBlocker blocker(this);
    const QDate first =
        toQDate(std::max(earliest.value_or(CalendarDate::distantPast), CalendarDate::distantPast));
    const QDate last = toQDate(
        std::min(latest.value_or(CalendarDate::distantFuture), CalendarDate::distantFuture));
    // Bounds that cross leave a range of one day: from 10 May to 1 May becomes 10 May alone.
    if (minimumDate() != first || maximumDate() != last)
        setDateRange(first, std::max(first, last));
    // Set after the range, as Qt would hold a day outside the old bounds to them.
    if (date() != toQDate(shown))
        setDate(toQDate(shown));
}

} // namespace norvalle
