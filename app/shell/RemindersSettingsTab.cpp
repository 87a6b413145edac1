/*
 * Builds a settings page of three sections and keeps its controls equal to the model. Data runs in
 * a circle: a pick or click writes to the model, directly for the device section and through
 * change() for the other two, and then refresh() fills the controls from the model again. Filling
 * does not write back, because the connections use activated and clicked, which Qt emits for the
 * user's actions and not for values set in code. The notification permission takes its own path:
 * it is asked for asynchronously, kept in authorization_ and shown by fillDevice().
 */
#include "app/shell/RemindersSettingsTab.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/Phrases.hpp"
#include "app/presentation/WeekdayName.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/LineFirstLabel.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/SectionNote.hpp"
#include "app/services/NotificationService.hpp"
#include "app/shell/LabelledSwitch.hpp"
#include "app/shell/ScrolledSections.hpp"
#include "core/calendar/EngineConfig.hpp"
#include "core/records/SettingChoices.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPointer>
#include <QVBoxLayout>

namespace norvalle {
namespace {

using Digest = NotificationPlanner::Digest;
using Frequency = Digest::Frequency;

// Keeps the digest's day fields in line with its frequency: a weekday only when weekly, a monthday
// only when monthly, neither when off. A weekly digest on weekday 5 turned monthly gets monthday 1
// and loses the 5, so turning it weekly again gives the default weekday.
Digest withFrequency(Digest digest, Frequency frequency) {
    digest.frequency = frequency;
    switch (frequency) {
    case Frequency::weekly:
        // The default digest must have a weekday: it is read here even when the given digest has
        // its own.
        digest.weekday = digest.weekday.value_or(*Digest::defaults().weekday);
        digest.monthday.reset();
        break;
    case Frequency::monthly:
        digest.monthday = digest.monthday.value_or(1);
        digest.weekday.reset();
        break;
    case Frequency::off:
        digest.weekday.reset();
        digest.monthday.reset();
        break;
    }
    return digest;
}

// Selects the item by its stored data. When no item has that data the index becomes -1 and the
// picker shows no choice.
void select(QComboBox& picker, const QVariant& data) {
    const QSignalBlocker quiet(&picker);
    picker.setCurrentIndex(picker.findData(data));
}

} // namespace

RemindersSettingsTab::RemindersSettingsTab(AppModel& model, const ViewEnvironment& environment,
                                           QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment) {
    followFont(*this, environment_, TextStyle::body);
    QVBoxLayout& column = scrolledSections(*this);
    QWidget* page = column.parentWidget();
    column.addWidget(deviceSection(page));
    column.addSpacing(12);
    column.addWidget(thingsSection(page));
    column.addSpacing(12);
    column.addWidget(appointmentsSection(page));
    column.addStretch(1);

    auto* refreshes = new CoalescedRefresh(*this, [this] { refresh(); });
    for (auto signal : {&AppModel::stateChanged, &AppModel::hasOtherDevicesChanged,
                        &AppModel::reminderDeviceIdChanged, &AppModel::notificationsEnabledChanged})
        refreshes->follow(model_, signal);
    // The device list is read from the sync driver and not from the model's own state, so its
    // signal is followed as well.
    refreshes->follow(model_.cloud(), &SyncDriver::savedChanged);
    // The permission is kept outside the program and may have changed while another application
    // was in front. With the tab as context, the connection ends when the tab is destroyed.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive)
            refreshAuthorization();
    });
    // The sections are built without current values, so the tab is not ready to show until this
    // has run.
    refresh();
}

// Makes the picker, the switch and the notice together; fillDevice() then decides which of these
// rows are visible.
QWidget* RemindersSettingsTab::deviceSection(QWidget* parent) {
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(section);
    deviceForm_ = new QFormLayout(box);
    followRowWrap(*box, *deviceForm_, environment_);
    device_ = new QComboBox(box);
    deviceForm_->addRow(new LineFirstLabel(environment_.text("reminders.device"), box), device_);
    // The item's data is the device id, while its text is only the name to show.
    connect(device_, &QComboBox::activated, this, [this](int index) {
        model_.setReminderDevice(device_->itemData(index).toString().toStdString());
    });
    thisDeviceRow_ = new LabelledSwitch(environment_.text("reminders.thisDevice"), box);
    deviceForm_->addRow(thisDeviceRow_);
    connect(thisDeviceRow_->box(), &QCheckBox::clicked, this,
            [this](bool on) { model_.setNotificationsEnabled(on); });
    // No desktop has a settings page that would let notifications through: the text alone.
    denied_ = PlainLabel::wrapped(environment_.text("reminders.denied"), box);
    deviceForm_->addRow(denied_);
    column->addWidget(box);
    // Starts empty, since its text depends on whether there are other devices.
    deviceFooter_ = new SectionNote({}, environment_, section);
    column->addWidget(deviceFooter_);
    return section;
}

// The digest, weekday and monthday choices are fixed and added here once. The time picker stays
// empty until fillTimes(), because its choices depend on the current value.
QWidget* RemindersSettingsTab::thingsSection(QWidget* parent) {
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(environment_.text("reminders.things"), section);
    thingsForm_ = new QFormLayout(box);
    followRowWrap(*box, *thingsForm_, environment_);
    time_ = new QComboBox(box);
    thingsForm_->addRow(new LineFirstLabel(environment_.text("reminders.time"), box), time_);
    digest_ = new QComboBox(box);
    digest_->addItem(environment_.text("reminders.digestWeekly"), int(Frequency::weekly));
    digest_->addItem(environment_.text("reminders.digestMonthly"), int(Frequency::monthly));
    digest_->addItem(environment_.text("reminders.digestOff"), int(Frequency::off));
    thingsForm_->addRow(new LineFirstLabel(environment_.text("reminders.digest"), box), digest_);
    weekday_ = new QComboBox(box);
    // The weekday number is the item's data and differs from its index: index 0 holds weekday 1,
    // index 6 holds weekday 7.
    for (std::int64_t weekday = 1; weekday <= 7; ++weekday)
        weekday_->addItem(
            QString::fromStdString(standaloneWeekdayName(environment_.phrases().locale(), weekday)),
            qint64(weekday));
    thingsForm_->addRow(new LineFirstLabel(environment_.text("reminders.digestWeekday"), box),
                        weekday_);
    monthday_ = new QComboBox(box);
    for (std::int64_t day : SettingChoices::digestMonthdays())
        monthday_->addItem(QString::number(day), qint64(day));
    thingsForm_->addRow(new LineFirstLabel(environment_.text("reminders.digestMonthday"), box),
                        monthday_);
    column->addWidget(box);
    column->addWidget(
        new SectionNote(environment_.text("reminders.thingsHelp"), environment_, section));

    connect(time_, &QComboBox::activated, this, [this](int index) {
        // Copied out of the picker first: change() ends in a refresh that clears and refills the
        // items.
        const std::string time = time_->itemData(index).toString().toStdString();
        change([&](NotificationPlanner::Settings& settings) { settings.reminderTime = time; });
    });
    connect(digest_, &QComboBox::activated, this, [this](int index) {
        const auto frequency = Frequency(digest_->itemData(index).toInt());
        change([&](NotificationPlanner::Settings& settings) {
            // Goes through withFrequency() so that a day belonging to the former frequency does
            // not stay behind.
            settings.digest = withFrequency(settings.digest, frequency);
        });
    });
    connect(weekday_, &QComboBox::activated, this, [this](int index) {
        const std::int64_t weekday = weekday_->itemData(index).toLongLong();
        // This picker's row is visible only while the digest is weekly, so the frequency needs no
        // change here.
        change([&](NotificationPlanner::Settings& settings) { settings.digest.weekday = weekday; });
    });
    connect(monthday_, &QComboBox::activated, this, [this](int index) {
        const std::int64_t day = monthday_->itemData(index).toLongLong();
        change([&](NotificationPlanner::Settings& settings) { settings.digest.monthday = day; });
    });
    return section;
}

// The day-before reminder is one optional time in the settings: the switch decides whether there
// is a value and the picker which one. The week-before reminder is a plain on or off.
QWidget* RemindersSettingsTab::appointmentsSection(QWidget* parent) {
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(environment_.text("reminders.appointments"), section);
    appointmentsForm_ = new QFormLayout(box);
    followRowWrap(*box, *appointmentsForm_, environment_);
    auto* dayBeforeRow = new LabelledSwitch(environment_.text("reminders.dayBefore"), box);
    dayBefore_ = dayBeforeRow->box();
    appointmentsForm_->addRow(dayBeforeRow);
    dayBeforeTime_ = new QComboBox(box);
    appointmentsForm_->addRow(new LineFirstLabel(environment_.text("reminders.dayBeforeTime"), box),
                              dayBeforeTime_);
    auto* weekBeforeRow = new LabelledSwitch(environment_.text("reminders.weekBefore"), box);
    weekBefore_ = weekBeforeRow->box();
    appointmentsForm_->addRow(weekBeforeRow);
    column->addWidget(box);
    column->addWidget(
        new SectionNote(environment_.text("reminders.appointmentsHelp"), environment_, section));

    connect(dayBefore_, &QCheckBox::clicked, this, [this](bool on) {
        // Always the default time when turned on, not the one used last.
        change([on](NotificationPlanner::Settings& settings) {
            settings.appointmentReminders.dayBefore =
                on ? std::optional<std::string>(EngineConfig::defaultAppointmentReminderTime)
                   : std::nullopt;
        });
    });
    connect(dayBeforeTime_, &QComboBox::activated, this, [this](int index) {
        const std::string time = dayBeforeTime_->itemData(index).toString().toStdString();
        change([&](NotificationPlanner::Settings& settings) {
            // Storing a time also means that the reminder is on; the picker's row is hidden while
            // it is off.
            settings.appointmentReminders.dayBefore = time;
        });
    });
    connect(weekBefore_, &QCheckBox::clicked, this, [this](bool on) {
        change([on](NotificationPlanner::Settings& settings) {
            settings.appointmentReminders.weekBefore = on;
        });
    });
    return section;
}

void RemindersSettingsTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshAuthorization();
    // A failed read leaves the saved list as it was.
    model_.cloud().refreshDevices([](const std::optional<CloudError>&) {});
}

// Without a notification service nothing is asked and authorization_ keeps its last value, at
// first notDetermined, which shows no notice.
void RemindersSettingsTab::refreshAuthorization() {
    NotificationService* notifications = model_.notifications();
    if (!notifications)
        return;
    // The answer may come after the tab is gone, so the callback holds a guarded pointer, which
    // turns null when the tab is destroyed.
    notifications->checkAuthorization([tab = QPointer(this)](NotificationAuthorization answer) {
        if (!tab)
            return;
        tab->authorization_ = answer;
        // Only the device section depends on the permission; the other controls are left alone.
        tab->fillDevice();
    });
}

void RemindersSettingsTab::refresh() {
    fillDevice();
    // Read once, so that both sections show the same state of the settings.
    const NotificationPlanner::Settings settings = model_.reminderSettings();
    fillThings(settings);
    fillAppointments(settings);
}

// Tells whether this device is the one to ring. Alone, its own switch decides. With others, the
// entry marked as current must have the chosen id: if this device is A and B is chosen, the answer
// is false. It is also false while the device list is not known or has no current entry.
bool RemindersSettingsTab::ringsHere() const {
    if (!model_.hasOtherDevices())
        return model_.notificationsEnabled();
    const auto& devices = model_.cloud().devices();
    if (!devices)
        return false;
    for (const AccountDevice& device : *devices)
        if (device.current)
            return device.id == model_.reminderDeviceId();
    return false;
}

void RemindersSettingsTab::fillDevice() {
    const auto& devices = model_.cloud().devices();
    // The picker needs both other devices and a known list; until the list is there, the switch is
    // shown instead.
    const bool picks = model_.hasOtherDevices() && devices;
    deviceForm_->setRowVisible(device_, picks);
    deviceForm_->setRowVisible(thisDeviceRow_, !picks);
    if (picks) {
        // Clearing and adding items changes the current index, which would otherwise send signals
        // halfway through the filling.
        const QSignalBlocker quiet(device_);
        device_->clear();
        for (const AccountDevice& device : *devices)
            device_->addItem(QString::fromStdString(
                                 device.current ? environment_.phrases().sentence(
                                                      "reminders.deviceThisDevice", {device.name})
                                                : device.name),
                             QString::fromStdString(device.id));
        // If the chosen id is not in the list, nothing is selected, rather than the first device
        // appearing to be chosen.
        device_->setCurrentIndex(
            device_->findData(QString::fromStdString(model_.reminderDeviceId())));
    } else {
        const QSignalBlocker quiet(thisDeviceRow_->box());
        thisDeviceRow_->box()->setChecked(model_.notificationsEnabled());
    }
    // A denied permission matters only where the reminders ring, so a device that stays silent
    // shows no notice.
    deviceForm_->setRowVisible(denied_,
                               ringsHere() && authorization_ == NotificationAuthorization::denied);
    deviceFooter_->setText(environment_.text(
        model_.hasOtherDevices() ? "reminders.deviceHelp" : "reminders.thisDeviceHelp"));
}

// Each item shows the time as the environment's texts write it but carries the stored string as
// data, so the current time is found whatever the display format. The items are built anew each
// time because `current` takes part in the choices.
void RemindersSettingsTab::fillTimes(QComboBox& picker, NotificationPlanner::MinuteSpan span,
                                     const std::string& current) {
    const QSignalBlocker quiet(&picker);
    picker.clear();
    for (const std::string& time : SettingChoices::timeChoices(span.first, span.last, current))
        picker.addItem(QString::fromStdString(environment_.texts->dates().timeText(time)),
                       QString::fromStdString(time));
    picker.setCurrentIndex(picker.findData(QString::fromStdString(current)));
}

void RemindersSettingsTab::fillThings(const NotificationPlanner::Settings& settings) {
    fillTimes(*time_, NotificationPlanner::reminderTimeSpan(), settings.reminderTime);
    const Digest& digest = settings.digest;
    select(*digest_, int(digest.frequency));
    thingsForm_->setRowVisible(weekday_, digest.frequency == Frequency::weekly);
    thingsForm_->setRowVisible(monthday_, digest.frequency == Frequency::monthly);
    // An absent day is shown as 1 in the picker. This fills the control only; nothing is stored
    // until the user picks a day.
    select(*weekday_, qint64(digest.weekday.value_or(1)));
    select(*monthday_, qint64(digest.monthday.value_or(1)));
}

void RemindersSettingsTab::fillAppointments(const NotificationPlanner::Settings& settings) {
    const auto& reminders = settings.appointmentReminders;
    {
        // The braces end the signal blocking right after the switch is set; fillTimes() blocks its
        // own picker.
        const QSignalBlocker quiet(dayBefore_);
        dayBefore_->setChecked(reminders.dayBefore.has_value());
    }
    appointmentsForm_->setRowVisible(dayBeforeTime_, reminders.dayBefore.has_value());
    // Without a time there is nothing to select, so the hidden picker keeps its former items until
    // the reminder is turned on.
    if (reminders.dayBefore)
        fillTimes(*dayBeforeTime_, NotificationPlanner::dayBeforeTimeSpan(), *reminders.dayBefore);
    const QSignalBlocker quiet(weekBefore_);
    weekBefore_->setChecked(reminders.weekBefore);
}

// Edits a fresh copy of the model's settings and stores it whole, so the other values come from
// the model and not from what the controls show. The edit runs before this returns, which is why
// callers may capture their locals by reference.
void RemindersSettingsTab::change(const std::function<void(NotificationPlanner::Settings&)>& edit) {
    NotificationPlanner::Settings settings = model_.reminderSettings();
    edit(settings);
    model_.setReminderSettings(settings);
    // A refused change shows the stored values again.
    refresh();
}

// The pickers and switches behind these lookups are made once with the tab; null means that the
// last refresh hid the row, not that the control is missing.
QComboBox* RemindersSettingsTab::devicePicker() const {
    return deviceForm_->isRowVisible(device_) ? device_ : nullptr;
}

QCheckBox* RemindersSettingsTab::thisDeviceSwitch() const {
    return deviceForm_->isRowVisible(thisDeviceRow_) ? thisDeviceRow_->box() : nullptr;
}

// Reports the row as fillDevice() last set it, so a permission check still under way does not
// count yet.
bool RemindersSettingsTab::showsDeniedNotice() const {
    return deviceForm_->isRowVisible(denied_);
}

QString RemindersSettingsTab::deviceFooter() const {
    return deviceFooter_->text();
}

// Follows the stored frequency: the row is shown or hidden by fillThings(), after a change has
// gone through the model.
QComboBox* RemindersSettingsTab::weekdayPicker() const {
    return thingsForm_->isRowVisible(weekday_) ? weekday_ : nullptr;
}

QComboBox* RemindersSettingsTab::monthdayPicker() const {
    return thingsForm_->isRowVisible(monthday_) ? monthday_ : nullptr;
}

// Null until fillAppointments() has seen a stored time, so after the switch is turned on the
// picker is there once change() has refreshed the tab.
QComboBox* RemindersSettingsTab::dayBeforeTimePicker() const {
    return appointmentsForm_->isRowVisible(dayBeforeTime_) ? dayBeforeTime_ : nullptr;
}

} // namespace norvalle
