#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>

// The second settings tab: which calendar serves as main agenda, and the hours the
// week grid shows.

class QComboBox;
class QVBoxLayout;

namespace norvalle {

class AppModel;
class CalendarService;

class AgendaSettingsTab final : public QWidget {
public:
    // `calendar` is the model's calendar service, whose calendars the picker lists.
    AgendaSettingsTab(AppModel& model, CalendarService& calendar,
                      const ViewEnvironment& environment, QWidget* parent = nullptr);

    // Null when not shown.
    QComboBox* mainAgendaPicker() const { return picker_; }
    QComboBox* dayStartPicker() const { return dayStart_; }
    QComboBox* dayEndPicker() const { return dayEnd_; }
    // The footer under the main agenda section; empty when there is none.
    QString mainAgendaFooter() const;

private:
    void rebuild();
    QWidget* mainAgendaSection(QWidget* parent);
    QWidget* weekHoursSection(QWidget* parent);
    void fillPicker();
    QString shownName(const std::string& calendarTitle) const;
    std::string footerText() const;

    AppModel& model_;
    CalendarService& calendar_;
    ViewEnvironment environment_;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
    QComboBox* picker_ = nullptr;
    QComboBox* dayStart_ = nullptr;
    QComboBox* dayEnd_ = nullptr;
    std::string footer_;
};

} // namespace norvalle
