#pragma once

// A picker of a day and, unless it shows days only, a time of day, as the clock on the
// wall shows them. It holds wall values, never moments: no zone can refuse a time that a
// clock change skips. The year is written with four digits.

#include "core/calendar/LocalDateTime.hpp"

#include <QDateTimeEdit>

namespace norvalle {

class DateTyping;

class WallMomentPicker final : public QDateTimeEdit {
public:
    // `locale` writes the days: the interface language's; `timeFormat` writes the time
    // of day as the rest of the program does (qtTimeFormat).
    WallMomentPicker(const QLocale& locale, const QString& timeFormat, QWidget* parent);

    LocalDateTime wallValue() const;
    // Shows the value without telling it as the user's choice.
    void showValue(const LocalDateTime& value);
    // The earliest value the user may pick. A shown value before it shows as it, and
    // that move is not told as the user's choice.
    void setEarliest(const LocalDateTime& earliest);
    // Days only, or days with hours and minutes.
    void setShowsTime(bool showsTime);

    // Whole values typed into the picker, and their refusals.
    DateTyping& typing() const { return *typing_; }

private:
    QString dayFormat_;
    QString timeFormat_;
    DateTyping* typing_;
};

} // namespace norvalle
