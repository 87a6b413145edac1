/*
 * Builds a settings page that lists calendar accounts, one row each, and keeps it in step with the
 * model. The constructor lays out the widgets once, ties a set of model signals to refresh() and
 * runs it a first time. Each refresh reads the access state and shows either the account list or a
 * line of text in its place. Rows are held in a map by account id and reused from one refresh to
 * the next, and the lookup methods search that same map while the list is not hidden.
 */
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
#include "app/shell/ScrolledSections.hpp"

#include <QCheckBox>
#include <QVBoxLayout>

namespace norvalle {

ReadCalendarsSettingsTab::ReadCalendarsSettingsTab(AppModel& model, CalendarService& calendar,
                                                   const ViewEnvironment& environment,
                                                   QWidget* parent)
    : QWidget(parent), model_(model), calendar_(calendar), environment_(environment),
      list_(nullptr), accounts_(nullptr), state_(nullptr) {
    followFont(*this, environment_, TextStyle::body);
    // The intro, the accounts and the note scroll down together when they are taller
    // than the window, never sideways; the note keeps to the foot of a tab they leave
    // room in.
    QVBoxLayout& column = scrolledSections(*this);
    // The column belongs to the scrolled page, not to the tab itself, so the widgets added to it
    // take that page as parent.
    QWidget* page = column.parentWidget();
    column.addWidget(PlainLabel::wrapped(environment_.text("settings.readCalendarsIntro"), page));
    column.addSpacing(8);
    list_ = new QWidget(page);
    accounts_ = new QVBoxLayout(list_);
    // This stretch has to stay last: followAccounts() inserts its rows at 0, 1, 2 and so on, ahead
    // of it, which keeps them together at the top.
    accounts_->addStretch(1);
    column.addWidget(list_, 1);
    // Linux has no system pane for adding accounts: no "add account" button.
    state_ = PlainLabel::wrapped({}, page);
    followTextColor(*state_, environment_, secondaryTextColor);
    column.addWidget(state_);
    column.addWidget(
        new SectionNote(environment_.text("settings.readCalendarsHelp"), environment_, page));

    // Whichever signal fires, refresh() reads everything again, so their order does not matter.
    auto* refreshes = new CoalescedRefresh(*this, [this] { refresh(); });
    for (auto signal : {&AppModel::agendaAccessChanged, &AppModel::hiddenSourcesChanged,
                        &AppModel::hiddenCalendarsChanged, &AppModel::calendarsRevisionChanged,
                        &AppModel::mainAgendaChoiceChanged, &AppModel::maskedForCaptureChanged})
        refreshes->follow(model, signal);
    // The signals tell of later changes only; the first state is read here.
    refresh();
}

void ReadCalendarsSettingsTab::refresh() {
    const auto access = model_.agendaAccess();
    const bool granted = access == CalendarService::Access::granted;
    list_->setVisible(granted);
    state_->setVisible(!granted);
    state_->setText(environment_.text(
        access == CalendarService::Access::denied ? "agenda.denied" : "agenda.connectTitle"));
    // Without access the accounts are not read and the old rows stay in rows_, merely hidden with
    // the list.
    if (granted)
        followAccounts();
}

// Moves the row of each listed account from rows_ to a new map, so whatever is left in rows_
// belongs to accounts that are gone. With rows A and B and accounts B and C, B is updated and
// moved, C is made, and A is left over and removed.
void ReadCalendarsSettingsTab::followAccounts() {
    // Rows are kept by account and put in the service's order; a gone account's row goes.
    std::map<std::string, AccountRow*> kept;
    int position = 0;
    for (const CalendarAccount& account : calendar_.accounts()) {
        AccountRow* row = nullptr;
        if (auto found = rows_.find(account.id); found != rows_.end()) {
            row = found->second;
            // The row pointer is read before this, as erasing ends the iterator's validity.
            rows_.erase(found);
            row->update(account);
            // Leaving the layout does not delete the row; it is put back just below at its new
            // index.
            accounts_->removeWidget(row);
        } else {
            row = new AccountRow(model_, environment_, account, accounts_->parentWidget());
        }
        accounts_->insertWidget(position++, row);
        kept.emplace(account.id, row);
    }
    for (auto& [id, row] : rows_) {
        accounts_->removeWidget(row);
        // Deletion waits for the event loop, so the row is hidden now or it would linger on the
        // page outside the layout.
        row->hide();
        row->deleteLater();
    }
    rows_ = std::move(kept);
}

// Tests the list's own hidden flag, set by refresh(), and not whether the tab is on screen.
AccountRow* ReadCalendarsSettingsTab::accountRow(const std::string& accountId) const {
    if (list_->isHidden())
        return nullptr;
    const auto found = rows_.find(accountId);
    return found == rows_.end() ? nullptr : found->second;
}

QCheckBox* ReadCalendarsSettingsTab::accountSwitch(const std::string& accountId) const {
    AccountRow* row = accountRow(accountId);
    return row ? row->accountSwitch() : nullptr;
}

namespace {

// Searches the boxes of all rows and returns the first whose tick carries the wanted id as a
// property; null when none does.
CalendarBox* boxOf(const std::map<std::string, AccountRow*>& rows, const std::string& calendarId) {
    for (const auto& [id, row] : rows)
        for (CalendarBox* box : row->boxes())
            if (box->tick()->property("calendarItemId").toString().toStdString() == calendarId)
                return box;
    return nullptr;
}

} // namespace

// The list is tested first because rows_ can still hold boxes from before access was lost.
QCheckBox* ReadCalendarsSettingsTab::calendarBox(const std::string& calendarId) const {
    CalendarBox* box = list_->isHidden() ? nullptr : boxOf(rows_, calendarId);
    return box ? box->tick() : nullptr;
}

QString ReadCalendarsSettingsTab::calendarTitle(const std::string& calendarId) const {
    CalendarBox* box = list_->isHidden() ? nullptr : boxOf(rows_, calendarId);
    return box ? box->title() : QString();
}

} // namespace norvalle
