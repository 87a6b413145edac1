#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/shell/CalendarSettingsParts.hpp"

#include <QWidget>

// The second settings tab: which calendar serves as main agenda, and the hours the
// week grid shows.

class QComboBox;
class QVBoxLayout;

namespace norvalle {

class AppModel;

class AgendaSettingsTab final : public QWidget {
public:
    AgendaSettingsTab(AppModel& model, const ViewEnvironment& environment,
                      CalendarSettingsParts parts, QWidget* parent = nullptr);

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
    ViewEnvironment environment_;
    CalendarSettingsParts parts_;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
    QComboBox* picker_ = nullptr;
    QComboBox* dayStart_ = nullptr;
    QComboBox* dayEnd_ = nullptr;
    std::string footer_;
};

} // namespace norvalle
