#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <QWidget>
#include <array>
#include <functional>

// A one-line day chooser: the seven days, Monday to Sunday, of the week that holds the
// bound day, between two chevrons that move the bound day a week back or forward. It
// keeps no day of its own: the owner shows it the bound day, today and its two
// predicates, and hears each choice through `choose`.

class QToolButton;

namespace norvalle {

class WeekStripDay;

class WeekStrip final : public QWidget {
public:
    using DayTest = std::function<bool(CalendarDate)>;

    WeekStrip(const ViewEnvironment& environment, std::function<void(CalendarDate)> choose,
              QWidget* parent);

    // Shows the week of `day`, asking both predicates about each of its days.
    void setWeek(CalendarDate day, CalendarDate today, const DayTest& isOpen,
                 const DayTest& hasMark);

    CalendarDate boundDay() const { return day_; }
    QToolButton* previousButton() const { return previous_; }
    QToolButton* nextButton() const { return next_; }
    // The cells, Monday first.
    const std::array<WeekStripDay*, 7>& cells() const { return cells_; }

private:
    QToolButton* makeChevron(const std::string& symbol, const QString& label, int weeks);

    ViewEnvironment environment_;
    std::function<void(CalendarDate)> choose_;
    CalendarDate day_;
    QToolButton* previous_;
    QToolButton* next_;
    std::array<WeekStripDay*, 7> cells_{};
};

} // namespace norvalle
