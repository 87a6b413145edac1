#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/services/CalendarAccount.hpp"

#include <QWidget>

// The third settings tab: a switch per calendar account and a check box per calendar,
// choosing which of them the agenda reads. The main agenda's calendar is always read.

class QCheckBox;
class QVBoxLayout;

namespace norvalle {

class AppModel;
class CalendarService;

class ReadCalendarsSettingsTab final : public QWidget {
public:
    // `calendar` is the model's calendar service, whose accounts the tab lists.
    ReadCalendarsSettingsTab(AppModel& model, CalendarService& calendar,
                             const ViewEnvironment& environment, QWidget* parent = nullptr);

    // The switch of an account and the box of a calendar, by identifier; null when not shown.
    QCheckBox* accountSwitch(const std::string& accountId) const;
    QCheckBox* calendarBox(const std::string& calendarId) const;

private:
    void rebuild();
    QWidget* accountRow(const CalendarAccount& account, QWidget* parent);
    QWidget* calendarBoxFor(const CalendarAccount::Item& calendar, bool accountShown,
                            QWidget* parent);
    QString shownName(const CalendarAccount::Item& calendar) const;

    AppModel& model_;
    CalendarService& calendar_;
    ViewEnvironment environment_;
    QWidget* section_ = nullptr;
    QVBoxLayout* column_;
};

} // namespace norvalle
