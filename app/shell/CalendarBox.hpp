#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/services/CalendarAccount.hpp"

#include <QWidget>

// One calendar's check box in the read-calendars tab: the calendar's colour dot and its
// name, ticked while the agenda reads it. The main agenda's calendar is always read:
// its box is ticked, fixed, and marked as the main agenda.

class QCheckBox;

namespace norvalle {

class AppModel;
class PlainLabel;
class SymbolLabel;

class CalendarBox final : public QWidget {
public:
    CalendarBox(AppModel& model, const ViewEnvironment& environment,
                const CalendarAccount::Item& calendar, QWidget* parent = nullptr);

    // Shows the calendar as the model has it now; `accountShown` whether its account is
    // read.
    void update(const CalendarAccount::Item& calendar, bool accountShown);

    QCheckBox* tick() const { return tick_; }
    QString title() const;

private:
    double dotSide() const;
    // The main agenda's name in the accent colour, any other in the primary text colour.
    void colorTitle();

    AppModel& model_;
    const ViewEnvironment& environment_;
    std::string calendarId_;
    QColor color_;
    bool isMain_ = false;
    QCheckBox* tick_;
    SymbolLabel* dot_;
    PlainLabel* title_;
};

} // namespace norvalle
