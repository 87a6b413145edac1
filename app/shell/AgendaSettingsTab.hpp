#pragma once

#include "app/model/agenda/AgendaPlace.hpp"
#include "app/presentation/gui/QuestionBox.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>

// The second settings tab: which calendar serves as main agenda, where the events go,
// the folder that holds the calendars, and the hours the week grid shows; with the alert the model
// raises when the main agenda changed place. Made once and updated in place as the model changes.

class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;

namespace norvalle {

class AnywhereWrappedLabel;
class AppModel;
class CalendarService;
class SectionNote;
class SymbolLabel;

class AgendaSettingsTab final : public QWidget {
public:
    // `calendar` is the model's calendar service, whose calendars the picker lists.
    AgendaSettingsTab(AppModel& model, CalendarService& calendar,
                      const ViewEnvironment& environment, QWidget* parent = nullptr);

    // Null when not shown.
    QComboBox* mainAgendaPicker() const;
    QComboBox* dayStartPicker() const { return dayStart_; }
    QComboBox* dayEndPicker() const { return dayEnd_; }
    // The footer under the main agenda section; empty when there is none.
    QString mainAgendaFooter() const;
    // The line that names the system's default calendar; empty when not shown.
    QString mainAgendaDefaultHelp() const;
    // The title of the row that says where the events go.
    QString agendaPlaceTitle() const;
    // The line that names the folder of the calendars; empty when not shown.
    QString calendarsFolderLine() const;
    // The main agenda alert while the model holds a notice; null otherwise.
    QuestionBox* mainAgendaAlert() const { return alert_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* mainAgendaSection(QWidget* parent);
    QWidget* weekHoursSection(QWidget* parent);
    void refresh();
    // Fills the picker; the place of the choice whose writes wait, when it added one.
    std::optional<AgendaPlace::Place> fillPicker();
    // Adds the choice whose calendar writes wait for, when no calendar takes the
    // appointments; the place it names, in the picker's words, when it did.
    std::optional<AgendaPlace::Place> addWaitingChoice();
    void fillWeekHours();
    void followNotice();
    QString shownName(const std::string& calendarTitle) const;
    std::string defaultHelpText() const;
    std::string footerText() const;
    std::string calendarsFolderText() const;

    AppModel& model_;
    CalendarService& calendar_;
    ViewEnvironment environment_;
    QFormLayout* mainForm_ = nullptr;
    QComboBox* picker_ = nullptr;
    QLabel* ownAgenda_ = nullptr;
    QPushButton* connect_ = nullptr;
    QLabel* denied_ = nullptr;
    QLabel* defaultHelp_ = nullptr;
    QWidget* place_ = nullptr;
    SymbolLabel* placeSymbol_ = nullptr;
    QLabel* placeTitle_ = nullptr;
    AnywhereWrappedLabel* calendarsFolder_ = nullptr;
    SectionNote* footer_ = nullptr;
    QComboBox* dayStart_ = nullptr;
    QComboBox* dayEnd_ = nullptr;
    QPointer<QuestionBox> alert_;
};

} // namespace norvalle
