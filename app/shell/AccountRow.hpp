#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/services/CalendarAccount.hpp"

#include <QWidget>
#include <vector>

// One calendar account in the read-calendars tab: a switch that says whether the
// agenda reads the account, with its symbol, title and help line, and a check box per
// calendar.

class QCheckBox;

namespace norvalle {

class AppModel;
class CalendarBox;
class PlainLabel;
class SymbolLabel;

class AccountRow final : public QWidget {
public:
    AccountRow(AppModel& model, const ViewEnvironment& environment, const CalendarAccount& account,
               QWidget* parent = nullptr);

    // Shows the account as the calendar service and the model have it now; the boxes are
    // made again only when the account's calendars are other ones.
    void update(const CalendarAccount& account);

    QCheckBox* accountSwitch() const { return switch_; }
    QString helpText() const;
    const std::vector<CalendarBox*>& boxes() const { return boxes_; }

private:
    void makeBoxes(const CalendarAccount& account);

    AppModel& model_;
    const ViewEnvironment& environment_;
    std::string accountId_;
    std::vector<std::string> calendarIds_;
    QCheckBox* switch_;
    SymbolLabel* symbol_;
    PlainLabel* name_;
    PlainLabel* help_;
    QWidget* flow_;
    std::vector<CalendarBox*> boxes_;
};

} // namespace norvalle
