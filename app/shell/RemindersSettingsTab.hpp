#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/services/NotificationCenter.hpp"
#include "core/planners/NotificationSettings.hpp"

#include <QWidget>
#include <functional>

// The reminders settings tab: which device rings (a picker of the account's devices
// while several sync, else this device's switch), a notice when no notification
// service answers while this device should ring, and the synchronised reminder time,
// digest and appointment reminders. Every control reads the model when it refreshes
// and writes through the model on the user's own signals only.

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;

namespace norvalle {

class AppModel;
class LabelledSwitch;
class SectionNote;

class RemindersSettingsTab final : public QWidget {
public:
    RemindersSettingsTab(AppModel& model, const ViewEnvironment& environment,
                         QWidget* parent = nullptr);

    // Null while this device's switch is shown instead.
    QComboBox* devicePicker() const;
    // Null while the device picker is shown instead.
    QCheckBox* thisDeviceSwitch() const;
    bool showsDeniedNotice() const;
    QString deviceFooter() const;
    QComboBox* timePicker() const { return time_; }
    QComboBox* digestPicker() const { return digest_; }
    // Null when the digest is not weekly.
    QComboBox* weekdayPicker() const;
    // Null when the digest is not monthly.
    QComboBox* monthdayPicker() const;
    QCheckBox* dayBeforeSwitch() const { return dayBefore_; }
    // Null when there is no day-before reminder.
    QComboBox* dayBeforeTimePicker() const;
    QCheckBox* weekBeforeSwitch() const { return weekBefore_; }

    // Reads the notification permission again without waiting for the notification
    // server, and shows the answer when it comes; the tab does so when shown and when
    // the application becomes active.
    void refreshAuthorization();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* deviceSection(QWidget* parent);
    QWidget* thingsSection(QWidget* parent);
    QWidget* appointmentsSection(QWidget* parent);
    void refresh();
    void fillDevice();
    void fillThings(const NotificationPlanner::Settings& settings);
    void fillAppointments(const NotificationPlanner::Settings& settings);
    // Fills `picker` with the time choices of `span`, `current` among them.
    void fillTimes(QComboBox& picker, NotificationPlanner::MinuteSpan span,
                   const std::string& current);
    bool ringsHere() const;
    // Writes the model's settings with one value changed.
    void change(const std::function<void(NotificationPlanner::Settings&)>& edit);

    AppModel& model_;
    ViewEnvironment environment_;
    NotificationAuthorization authorization_ = NotificationAuthorization::notDetermined;
    QFormLayout* deviceForm_ = nullptr;
    QComboBox* device_ = nullptr;
    LabelledSwitch* thisDeviceRow_ = nullptr;
    QLabel* denied_ = nullptr;
    SectionNote* deviceFooter_ = nullptr;
    QFormLayout* thingsForm_ = nullptr;
    QComboBox* time_ = nullptr;
    QComboBox* digest_ = nullptr;
    QComboBox* weekday_ = nullptr;
    QComboBox* monthday_ = nullptr;
    QFormLayout* appointmentsForm_ = nullptr;
    QCheckBox* dayBefore_ = nullptr;
    QComboBox* dayBeforeTime_ = nullptr;
    QCheckBox* weekBefore_ = nullptr;
};

} // namespace norvalle
