/*
 * Shows one account as a switch, symbol, title and help line above a flow of calendar boxes. The
 * constructor lays out the fixed parts and leaves their contents to update, which can be called
 * again whenever the account changes. User toggles go to the model, and what the model holds comes
 * back through update with the switch's signals blocked. Boxes and calendars are paired by
 * position, which calendarIds_ guards.
 */
#include "app/shell/AccountRow.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/agenda/AgendaPlace.hpp"
#include "app/presentation/gui/FlowLayout.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"
#include "app/shell/CalendarBox.hpp"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace norvalle {

namespace {

// A kind without a symbol of its own leaves the switch for the server rack. Without a default
// label, compilers can warn when a new kind is not handled.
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

double symbolSide(const ViewEnvironment& environment) {
    return symbolSideFor(environment.type().font(TextStyle::body));
}

} // namespace

AccountRow::AccountRow(AppModel& model, const ViewEnvironment& environment,
                       const CalendarAccount& account, QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment), accountId_(account.id),
      switch_(new QCheckBox(this)),
      symbol_(new SymbolLabel(environment, accountSymbol(account.kind),
                              primaryTextColor(environment), symbolSide(environment), this)),
      name_(new PlainLabel(this)), help_(PlainLabel::wrapped({}, this)), flow_(new QWidget(this)) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 2, 0, 2);
    stack->setSpacing(6);
    auto* header = new QHBoxLayout;
    switch_->setToolTip(environment_.text("settings.readCalendarsAccountHint"));
    switch_->setProperty("accountId", QString::fromStdString(account.id));
    // Uses the copied accountId_, since the account reference is not kept after the constructor.
    connect(switch_, &QCheckBox::toggled, this,
            [this](bool on) { model_.toggleHiddenSource(accountId_, on); });
    header->addWidget(switch_, 0, Qt::AlignTop);
    whenLookChanges(*symbol_, environment_, [this] {
        symbol_->draw(primaryTextColor(environment_), symbolSide(environment_));
    });
    header->addWidget(symbol_, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    followFont(*name_, environment_, TextStyle::body, QFont::Medium);
    titles->addWidget(name_);
    followFont(*help_, environment_, TextStyle::callout);
    followTextColor(*help_, environment_, secondaryTextColor);
    titles->addWidget(help_);
    header->addLayout(titles, 1);
    stack->addLayout(header);
    auto* flow = new FlowLayout(14, flow_);
    flow->setContentsMargins(24, 0, 0, 0);
    stack->addWidget(flow_);
    // Fills the row the same way as later changes do. calendarIds_ starts empty, so an account
    // with calendars gets its first boxes here.
    update(account);
}

void AccountRow::update(const CalendarAccount& account) {
    const bool shown = !model_.hiddenSources().contains(account.id);
    {
        // setChecked would emit toggled and send the model's own state back to it as a user's
        // choice. The block ends with these braces.
        const QSignalBlocker quiet(switch_);
        switch_->setChecked(shown);
    }
    if (symbol_->symbolName() != accountSymbol(account.kind))
        symbol_->draw(accountSymbol(account.kind), primaryTextColor(environment_),
                      symbolSide(environment_));
    name_->setText(QString::fromStdString(model_.accountTitle(account.kind, account.title)));
    help_->setText(
        QString::fromStdString(AgendaPlace::accountHelpText(account.kind, environment_.phrases())));

    std::vector<std::string> ids;
    for (const auto& calendar : account.calendars)
        ids.push_back(calendar.id);
    // The order counts too: going from a, b to b, a makes the boxes again, as the loop below
    // matches them to calendars by index.
    if (ids != calendarIds_) {
        calendarIds_ = std::move(ids);
        makeBoxes(account);
    }
    // boxes_ holds one box per calendar in the same order by now, so the index fits both lists.
    // Kept boxes get changed calendar details here.
    for (std::size_t index = 0; index < boxes_.size(); ++index)
        boxes_[index]->update(account.calendars[index], shown);
}

void AccountRow::makeBoxes(const CalendarAccount& account) {
    // deleteLater keeps a box alive until control is back in the event loop, so a rebuild reached
    // from a box's own signal does not destroy it under that call. Until then it is out of the
    // layout and hidden.
    for (CalendarBox* box : boxes_) {
        flow_->layout()->removeWidget(box);
        box->hide();
        box->deleteLater();
    }
    boxes_.clear();
    for (const auto& calendar : account.calendars) {
        auto* box = new CalendarBox(model_, environment_, calendar, flow_);
        flow_->layout()->addWidget(box);
        boxes_.push_back(box);
    }
}

QString AccountRow::helpText() const {
    return help_->text();
}

} // namespace norvalle
