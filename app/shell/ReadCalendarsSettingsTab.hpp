#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <map>
#include <string>

// The third settings tab: a switch per calendar account and a check box per calendar,
// choosing which of them the agenda reads. The main agenda's calendar is always read.
// Made once and updated in place as the model and the calendars change.

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace norvalle {

class AccountRow;
class AppModel;
class CalendarService;

class ReadCalendarsSettingsTab final : public QWidget {
public:
    // `calendar` is the model's calendar service, whose accounts the tab lists.
    ReadCalendarsSettingsTab(AppModel& model, CalendarService& calendar,
                             const ViewEnvironment& environment, QWidget* parent = nullptr);

    // The row of an account, its switch and the box of a calendar, by identifier; null
    // when not shown.
    AccountRow* accountRow(const std::string& accountId) const;
    QCheckBox* accountSwitch(const std::string& accountId) const;
    QCheckBox* calendarBox(const std::string& calendarId) const;
    // The name shown beside a calendar's box; empty when not shown.
    QString calendarTitle(const std::string& calendarId) const;

private:
    void refresh();
    void followAccounts();

    AppModel& model_;
    CalendarService& calendar_;
    ViewEnvironment environment_;
    // The accounts, which scroll with the rest of the tab.
    QWidget* list_;
    QVBoxLayout* accounts_;
    QLabel* state_;
    std::map<std::string, AccountRow*> rows_;
};

} // namespace norvalle
