#include "app/shell/ReadCalendarsSettingsTab.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/Phrases.hpp"
#include "app/presentation/gui/CalendarColor.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/FlowLayout.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/services/CalendarService.hpp"
#include "app/shell/SectionNote.hpp"
#include "app/shell/ShellLook.hpp"
#include "app/shell/SymbolLabel.hpp"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvalle {

namespace {

const char* accountSymbol(AccountKind kind) {
    switch (kind) {
    case AccountKind::thisMac:
        return "desktopcomputer";
    case AccountKind::iCloud:
        return "icloud";
    case AccountKind::google:
        return "g.circle";
    case AccountKind::exchange:
        return "building.2";
    case AccountKind::subscribed:
        return "antenna.radiowaves.left.and.right";
    case AccountKind::birthdays:
        return "gift";
    case AccountKind::other:
        break;
    }
    return "server.rack";
}

std::string idOf(const QObject* object) {
    return object->property("calendarItemId").toString().toStdString();
}

} // namespace

ReadCalendarsSettingsTab::ReadCalendarsSettingsTab(AppModel& model, CalendarService& calendar,
                                                   const ViewEnvironment& environment,
                                                   QWidget* parent)
    : QWidget(parent), model_(model), calendar_(calendar), environment_(environment),
      column_(new QVBoxLayout(this)) {
    followFont(*this, environment_, TextStyle::body);
    column_->setContentsMargins(20, 20, 20, 20);
    column_->addWidget(PlainLabel::wrapped(environment_.text("settings.readCalendarsIntro"), this));
    auto* rebuilds = new CoalescedRefresh(*this, [this] { rebuild(); });
    for (auto signal : {&AppModel::agendaAccessChanged, &AppModel::hiddenSourcesChanged,
                        &AppModel::hiddenCalendarsChanged, &AppModel::calendarsRevisionChanged})
        rebuilds->follow(model, signal);
    rebuild();
}

QString ReadCalendarsSettingsTab::shownName(const CalendarAccount::Item& calendar) const {
    return model_.maskAgendaTitles() ? environment_.text("settings.hiddenName")
                                     : QString::fromStdString(calendar.title);
}

void ReadCalendarsSettingsTab::rebuild() {
    if (section_) {
        // A box of the old section may be the one whose toggle is being told.
        section_->hide();
        section_->setParent(nullptr);
        section_->deleteLater();
    }
    section_ = new QWidget(this);
    auto* rows = new QVBoxLayout(section_);
    rows->setContentsMargins(0, 8, 0, 0);
    const auto access = model_.agendaAccess();
    if (access == CalendarService::Access::granted) {
        auto* scroll = new QScrollArea(section_);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* list = new QWidget(scroll);
        auto* accounts = new QVBoxLayout(list);
        for (const CalendarAccount& account : calendar_.accounts())
            accounts->addWidget(accountRow(account, list));
        accounts->addStretch(1);
        scroll->setWidget(list);
        rows->addWidget(scroll, 1);
        // Linux has no system pane for adding accounts: no "add account" button.
    } else {
        auto* state = PlainLabel::wrapped(
            environment_.text(access == CalendarService::Access::denied ? "agenda.denied"
                                                                        : "agenda.connectTitle"),
            section_);
        followTextColor(*state, environment_, secondaryTextColor);
        rows->addWidget(state);
    }
    rows->addWidget(
        new SectionNote(environment_.text("settings.readCalendarsHelp"), environment_, section_));
    column_->addWidget(section_, 1);
}

QWidget* ReadCalendarsSettingsTab::accountRow(const CalendarAccount& account, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* stack = new QVBoxLayout(row);
    stack->setContentsMargins(0, 2, 0, 2);
    stack->setSpacing(6);
    const bool shown = !model_.hiddenSources().contains(account.id);

    auto* header = new QHBoxLayout;
    auto* toggle = new QCheckBox(row);
    toggle->setChecked(shown);
    toggle->setToolTip(environment_.text("settings.readCalendarsAccountHint"));
    toggle->setProperty("accountId", QString::fromStdString(account.id));
    const std::string accountId = account.id;
    connect(toggle, &QCheckBox::toggled, this, [this, accountId](bool on) {
        auto hidden = model_.hiddenSources();
        if (on)
            hidden.erase(accountId);
        else
            hidden.insert(accountId);
        model_.setHiddenSources(std::move(hidden));
    });
    header->addWidget(toggle, 0, Qt::AlignTop);
    auto* symbol =
        new SymbolLabel(environment_, accountSymbol(account.kind), primaryTextColor(environment_),
                        symbolSideFor(environment_.type().font(TextStyle::body)), row);
    whenLookChanges(*symbol, environment_, [symbol, this] {
        symbol->draw(primaryTextColor(environment_),
                     symbolSideFor(environment_.type().font(TextStyle::body)));
    });
    header->addWidget(symbol, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    auto* name = new PlainLabel(
        QString::fromStdString(model_.accountTitle(account.kind, account.title)), row);
    followFont(*name, environment_, TextStyle::body, QFont::Medium);
    titles->addWidget(name);
    header->addLayout(titles, 1);
    stack->addLayout(header);

    auto* boxes = new QWidget(row);
    auto* flow = new FlowLayout(14, boxes);
    flow->setContentsMargins(24, 0, 0, 0);
    for (const CalendarAccount::Item& calendar : account.calendars)
        flow->addWidget(calendarBoxFor(calendar, shown, boxes));
    stack->addWidget(boxes);
    return row;
}

QWidget* ReadCalendarsSettingsTab::calendarBoxFor(const CalendarAccount::Item& calendar,
                                                  bool accountShown, QWidget* parent) {
    const auto main = model_.mainAgendaCalendarId();
    const bool isMain = main && *main == calendar.id;
    auto* box = new QWidget(parent);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(5);
    auto* tick = new QCheckBox(box);
    tick->setProperty("calendarItemId", QString::fromStdString(calendar.id));
    tick->setChecked(isMain || !model_.hiddenCalendars().contains(calendar.id));
    tick->setEnabled(!isMain && accountShown);
    if (isMain)
        tick->setToolTip(environment_.text("settings.readCalendarsMainHint"));
    const std::string calendarId = calendar.id;
    connect(tick, &QCheckBox::toggled, this, [this, calendarId](bool on) {
        auto hidden = model_.hiddenCalendars();
        if (on)
            hidden.erase(calendarId);
        else
            hidden.insert(calendarId);
        model_.setHiddenCalendars(std::move(hidden));
    });
    line->addWidget(tick);
    auto* dot =
        new SymbolLabel(environment_, "circle.fill", calendarColor(calendar.color),
                        symbolSideFor(environment_.type().font(TextStyle::caption2)) * 0.7, box);
    whenLookChanges(*dot, environment_, [dot, color = calendarColor(calendar.color), this] {
        dot->draw(color, symbolSideFor(environment_.type().font(TextStyle::caption2)) * 0.7);
    });
    line->addWidget(dot);
    const QString name = shownName(calendar);
    auto* title = new PlainLabel(isMain ? QString::fromStdString(environment_.phrases().sentence(
                                              "settings.mainAgendaMark", {name.toStdString()}))
                                        : name,
                                 box);
    if (isMain)
        followTextColor(*title, environment_, [](const ViewEnvironment& environment) {
            return environment.color(ColorTokens::petrol);
        });
    line->addWidget(title);
    return box;
}

QCheckBox* ReadCalendarsSettingsTab::accountSwitch(const std::string& accountId) const {
    for (auto* box : findChildren<QCheckBox*>())
        if (box->property("accountId").toString().toStdString() == accountId)
            return box;
    return nullptr;
}

QCheckBox* ReadCalendarsSettingsTab::calendarBox(const std::string& calendarId) const {
    for (auto* box : findChildren<QCheckBox*>())
        if (box->property("calendarItemId").isValid() && idOf(box) == calendarId)
            return box;
    return nullptr;
}

} // namespace norvalle
