#include "app/shell/ReadCalendarsSettingsTab.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/SectionNote.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/services/CalendarService.hpp"
#include "app/shell/AccountRow.hpp"
#include "app/shell/CalendarBox.hpp"

#include <QCheckBox>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvalle {

ReadCalendarsSettingsTab::ReadCalendarsSettingsTab(AppModel& model, CalendarService& calendar,
                                                   const ViewEnvironment& environment,
                                                   QWidget* parent)
    : QWidget(parent), model_(model), calendar_(calendar), environment_(environment),
      scroll_(new QScrollArea(this)), state_(PlainLabel::wrapped({}, this)) {
    followFont(*this, environment_, TextStyle::body);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->addWidget(PlainLabel::wrapped(environment_.text("settings.readCalendarsIntro"), this));
    column->addSpacing(8);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The accounts and their calendars wrap to the tab's width: they scroll down, never
    // sideways.
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll_);
    accounts_ = new QVBoxLayout(list);
    accounts_->addStretch(1);
    scroll_->setWidget(list);
    column->addWidget(scroll_, 1);
    // Linux has no system pane for adding accounts: no "add account" button.
    followTextColor(*state_, environment_, secondaryTextColor);
    column->addWidget(state_);
    column->addWidget(
        new SectionNote(environment_.text("settings.readCalendarsHelp"), environment_, this));

    auto* refreshes = new CoalescedRefresh(*this, [this] { refresh(); });
    for (auto signal : {&AppModel::agendaAccessChanged, &AppModel::hiddenSourcesChanged,
                        &AppModel::hiddenCalendarsChanged, &AppModel::calendarsRevisionChanged,
                        &AppModel::mainAgendaChoiceChanged, &AppModel::maskedForCaptureChanged})
        refreshes->follow(model, signal);
    refresh();
}

void ReadCalendarsSettingsTab::refresh() {
    const auto access = model_.agendaAccess();
    const bool granted = access == CalendarService::Access::granted;
    scroll_->setVisible(granted);
    state_->setVisible(!granted);
    state_->setText(environment_.text(
        access == CalendarService::Access::denied ? "agenda.denied" : "agenda.connectTitle"));
    if (granted)
        followAccounts();
}

void ReadCalendarsSettingsTab::followAccounts() {
    // Rows are kept by account and put in the service's order; a gone account's row goes.
    std::map<std::string, AccountRow*> kept;
    int position = 0;
    for (const CalendarAccount& account : calendar_.accounts()) {
        AccountRow* row = nullptr;
        if (auto found = rows_.find(account.id); found != rows_.end()) {
            row = found->second;
            rows_.erase(found);
            row->update(account);
            accounts_->removeWidget(row);
        } else {
            row = new AccountRow(model_, environment_, account, accounts_->parentWidget());
        }
        accounts_->insertWidget(position++, row);
        kept.emplace(account.id, row);
    }
    for (auto& [id, row] : rows_) {
        accounts_->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    rows_ = std::move(kept);
}

AccountRow* ReadCalendarsSettingsTab::accountRow(const std::string& accountId) const {
    if (scroll_->isHidden())
        return nullptr;
    const auto found = rows_.find(accountId);
    return found == rows_.end() ? nullptr : found->second;
}

QCheckBox* ReadCalendarsSettingsTab::accountSwitch(const std::string& accountId) const {
    AccountRow* row = accountRow(accountId);
    return row ? row->accountSwitch() : nullptr;
}

namespace {

CalendarBox* boxOf(const std::map<std::string, AccountRow*>& rows, const std::string& calendarId) {
    for (const auto& [id, row] : rows)
        for (CalendarBox* box : row->boxes())
            if (box->tick()->property("calendarItemId").toString().toStdString() == calendarId)
                return box;
    return nullptr;
}

} // namespace

QCheckBox* ReadCalendarsSettingsTab::calendarBox(const std::string& calendarId) const {
    CalendarBox* box = scroll_->isHidden() ? nullptr : boxOf(rows_, calendarId);
    return box ? box->tick() : nullptr;
}

QString ReadCalendarsSettingsTab::calendarTitle(const std::string& calendarId) const {
    CalendarBox* box = scroll_->isHidden() ? nullptr : boxOf(rows_, calendarId);
    return box ? box->title() : QString();
}

} // namespace norvalle
