/*
 * Lets the user pick the calendar that takes the appointments and the hours the week shows, and
 * reports changes of the main agenda. The constructor builds all rows once; after that, model
 * signals lead to three separate updates: refresh for the agenda rows, fillWeekHours for the hours
 * and followNotice for the alert. User choices go to the model, and the widgets are filled again
 * from what it holds. Calendar titles pass through shownName before they are shown in the picker,
 * help line and footer, so masking covers them there.
 */
#include "app/shell/AgendaSettingsTab.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/Phrases.hpp"
#include "app/presentation/gui/AnywhereWrappedLabel.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/LineFirstLabel.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ProminentButton.hpp"
#include "app/presentation/gui/SectionNote.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"
#include "app/presentation/gui/WrappingComboBox.hpp"
#include "app/services/CalendarService.hpp"
#include "app/shell/ScrolledSections.hpp"
#include "app/shell/WeekHoursChoices.hpp"
#include "app/sync/SyncEnums.hpp"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace norvalle {

namespace {

// Turns a choice into the string kept as item data, which findData can compare. The prefix keeps
// calendar ids apart from the two fixed keys: a calendar with the id "default" becomes
// "calendar:default".
QVariant choiceData(const MainAgendaChoice& choice) {
    switch (choice.kind) {
    case MainAgendaChoice::Kind::calendar:
        return QString::fromStdString("calendar:" + choice.calendarId);
    case MainAgendaChoice::Kind::systemDefault:
        return QStringLiteral("default");
    case MainAgendaChoice::Kind::norvalle:
        break;
    }
    return QStringLiteral("norvalle");
}

// The inverse of choiceData. The prefix has 9 characters, so "calendar:a:b" gives the id "a:b",
// colons in the id included. Any other string, the empty one too, reads as the own agenda.
MainAgendaChoice choiceOf(const QString& data) {
    if (data == "default")
        return MainAgendaChoice::systemDefault();
    if (data.startsWith("calendar:"))
        return MainAgendaChoice::calendar(data.mid(9).toStdString());
    return MainAgendaChoice::norvalle();
}

double placeSide(const ViewEnvironment& environment) {
    return symbolSideFor(environment.type().font(TextStyle::body));
}

} // namespace

AgendaSettingsTab::AgendaSettingsTab(AppModel& model, CalendarService& calendar,
                                     const ViewEnvironment& environment, QWidget* parent)
    : QWidget(parent), model_(model), calendar_(calendar), environment_(environment) {
    followFont(*this, environment_, TextStyle::body);
    // The sections go into the scrolled page that owns this layout, not straight into the tab, so
    // the page is their parent.
    QVBoxLayout& column = scrolledSections(*this);
    QWidget* page = column.parentWidget();
    column.addWidget(mainAgendaSection(page));
    column.addSpacing(12);
    column.addWidget(weekHoursSection(page));
    column.addStretch(1);

    // Each signal followed here changes something refresh shows: access decides which rows appear,
    // masking the names, and the cloud phase the last sentence of the footer.
    auto* refreshes = new CoalescedRefresh(*this, [this] { refresh(); });
    for (auto signal : {&AppModel::agendaAccessChanged, &AppModel::calendarsRevisionChanged,
                        &AppModel::mainAgendaChoiceChanged, &AppModel::maskedForCaptureChanged})
        refreshes->follow(model, signal);
    refreshes->follow(model.cloud(), &SyncDriver::phaseChanged);
    // The week hours are a synchronised setting: another device may change them.
    auto* hours = new CoalescedRefresh(*this, [this] { fillWeekHours(); });
    hours->follow(model, &AppModel::stateChanged);
    // Kept apart from refresh because it can open an alert. Masking is followed here as well so
    // that an open alert's text is made again.
    auto* notices = new CoalescedRefresh(*this, [this] { followNotice(); });
    notices->follow(model, &AppModel::agendaChangeNoticeChanged);
    notices->follow(model, &AppModel::maskedForCaptureChanged);
    // The signals report only later changes, so the first contents are filled in by hand, once
    // both sections have made their widgets.
    refresh();
    fillWeekHours();
    followNotice();
}

QString AgendaSettingsTab::shownName(const std::string& calendarTitle) const {
    return model_.titlesMasked() ? environment_.text("settings.hiddenName")
                                 : QString::fromStdString(calendarTitle);
}

// Makes every row the section can need, whatever the access is now; refresh then decides which
// ones show. The widgets are kept as members for that reason.
QWidget* AgendaSettingsTab::mainAgendaSection(QWidget* parent) {
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(environment_.text("settings.mainAgenda"), section);
    mainForm_ = new QFormLayout(box);
    followRowWrap(*box, *mainForm_, environment_);
    mainForm_->addRow(PlainLabel::wrapped(environment_.text("settings.mainAgendaIntro"), box));

    const QString pickerTitle = environment_.text("settings.mainAgendaPicker");
    // A calendar's long name wraps in the picker rather than be cut.
    picker_ = new WrappingComboBox(box);
    // activated comes only from a user's choice, not from setCurrentIndex, so filling the picker
    // does not write to the model.
    connect(picker_, &QComboBox::activated, this, [this](int index) {
        model_.setMainAgenda(choiceOf(picker_->itemData(index).toString()));
    });
    mainForm_->addRow(new LineFirstLabel(pickerTitle, box), picker_);
    // Has the same row title as the picker and stands in for it without access: refresh shows
    // exactly one of the two.
    ownAgenda_ = PlainLabel::wrapped(environment_.text("settings.mainAgendaNorvalle"), box);
    mainForm_->addRow(new LineFirstLabel(pickerTitle, box), ownAgenda_);
    connect_ = prominentButton(environment_, environment_.text("agenda.connectButton"), box);
    connect_->setObjectName("connect");
    connect(connect_, &QPushButton::clicked, this, [this] { model_.requestAccess(); });
    mainForm_->addRow(new LineFirstLabel(environment_.text("agenda.connectTitle"), box), connect_);
    // Linux has no privacy pane to send the user to: the text alone.
    denied_ = PlainLabel::wrapped(environment_.text("agenda.denied"), box);
    mainForm_->addRow(denied_);
    defaultHelp_ = PlainLabel::wrapped({}, box);
    followFont(*defaultHelp_, environment_, TextStyle::callout);
    followTextColor(*defaultHelp_, environment_, secondaryTextColor);
    mainForm_->addRow(defaultHelp_);

    place_ = new QWidget(box);
    auto* placeRow = new QHBoxLayout(place_);
    placeRow->setContentsMargins(0, 0, 0, 0);
    placeSymbol_ = new SymbolLabel(environment_, "calendar", secondaryTextColor(environment_),
                                   placeSide(environment_), place_);
    placeRow->addWidget(placeSymbol_, 0, Qt::AlignTop);
    placeTitle_ = PlainLabel::wrapped({}, place_);
    followTextColor(*placeTitle_, environment_, secondaryTextColor);
    placeRow->addWidget(placeTitle_, 1);
    whenLookChanges(*placeSymbol_, environment_, [this] {
        placeSymbol_->draw(secondaryTextColor(environment_), placeSide(environment_));
    });
    mainForm_->addRow(place_);

    // The folder's path has no space to wrap at: it wraps anywhere and shows whole. Other
    // calendar programs are pointed at the folder: it can be selected and copied, and its
    // menu copies what is selected, else the path.
    calendarsFolder_ = new AnywhereWrappedLabel(box);
    calendarsFolder_->setObjectName("calendarsFolder");
    calendarsFolder_->setSelectable(true);
    // Makes the context menu from the label's own actions, so the copy action added below is what
    // it offers.
    calendarsFolder_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copyFolder = new QAction(environment_.text("menu.copy"), calendarsFolder_);
    connect(copyFolder, &QAction::triggered, this, [this] {
        // Without a selection the bare path is copied, not the sentence shown around it. The
        // folder is asked for at the time of the click, and the clipboard stays as it is when
        // there is none.
        const QString selected = calendarsFolder_->selectedText();
        if (!selected.isEmpty())
            QGuiApplication::clipboard()->setText(selected);
        else if (const auto folder = calendar_.calendarsFolder())
            QGuiApplication::clipboard()->setText(QString::fromStdString(*folder));
    });
    calendarsFolder_->addAction(copyFolder);
    followFont(*calendarsFolder_, environment_, TextStyle::callout);
    followTextColor(*calendarsFolder_, environment_, secondaryTextColor);
    mainForm_->addRow(calendarsFolder_);

    column->addWidget(box);
    // Starts empty; refresh gives it its text and hides it when there is nothing to say.
    footer_ = new SectionNote({}, environment_, section);
    column->addWidget(footer_);
    return section;
}

QWidget* AgendaSettingsTab::weekHoursSection(QWidget* parent) {
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(environment_.text("settings.weekHours"), section);
    auto* form = new QFormLayout(box);
    followRowWrap(*box, *form, environment_);
    dayStart_ = new QComboBox(box);
    dayEnd_ = new QComboBox(box);
    form->addRow(new LineFirstLabel(environment_.text("settings.dayStart"), box), dayStart_);
    form->addRow(new LineFirstLabel(environment_.text("settings.dayEnd"), box), dayEnd_);
    column->addWidget(box);
    column->addWidget(
        new SectionNote(environment_.text("settings.weekHoursHelp"), environment_, section));
    // Each picker changes one bound and passes the other on as the model has it. Filling again at
    // once shows the hours the model kept and renews both lists, whose choices depend on the
    // hours.
    connect(dayStart_, &QComboBox::activated, this, [this](int index) {
        model_.setWeekHours(dayStart_->itemData(index).toLongLong(), model_.weekHours().end);
        fillWeekHours();
    });
    connect(dayEnd_, &QComboBox::activated, this, [this](int index) {
        model_.setWeekHours(model_.weekHours().start, dayEnd_->itemData(index).toLongLong());
        fillWeekHours();
    });
    return section;
}

// Brings the whole main agenda section in line with the model and the calendar service. The picker
// is filled before the place line is written, because filling it finds out whether writes wait for
// a calendar.
void AgendaSettingsTab::refresh() {
    const auto access = model_.agendaAccess();
    const bool granted = access == CalendarService::Access::granted;
    // With access granted only the picker shows of these four rows. Not yet determined, the own
    // agenda shows with the connect button; denied, it shows with the explanation.
    mainForm_->setRowVisible(picker_, granted);
    mainForm_->setRowVisible(ownAgenda_, !granted);
    mainForm_->setRowVisible(connect_, access == CalendarService::Access::notDetermined);
    mainForm_->setRowVisible(denied_, access == CalendarService::Access::denied);
    // Without access the picker is hidden and not filled, and no calendar counts as waited for.
    const std::optional<AgendaPlace::Place> waiting =
        granted ? fillPicker() : std::optional<AgendaPlace::Place>();
    const std::string help = defaultHelpText();
    defaultHelp_->setText(QString::fromStdString(help));
    mainForm_->setRowVisible(defaultHelp_, !help.empty());

    // While writes wait for the calendar the picker shows, the line says so, not the own
    // agenda that holds the appointments meanwhile.
    const AgendaPlace::Place place = waiting ? *waiting : model_.agendaPlace();
    placeSymbol_->draw(place.symbol, secondaryTextColor(environment_), placeSide(environment_));
    placeTitle_->setText(QString::fromStdString(place.title));
    place_->setAccessibleName(placeTitle_->text());

    const std::string folderLine = calendarsFolderText();
    calendarsFolder_->setText(QString::fromStdString(folderLine));
    mainForm_->setRowVisible(calendarsFolder_, !folderLine.empty());

    // The line about the default calendar already says where appointments go: the
    // footer would say it again under the box.
    const std::string footer = help.empty() ? footerText() : std::string();
    // The accessors at the end tell a hidden line from a shown one, so the visibility has to
    // follow the text each time.
    footer_->setText(QString::fromStdString(footer));
    footer_->setVisible(!footer.empty());
}

// Rebuilds the list in the order default calendar, own agenda, writable calendars by account, and
// last a choice that waits for its calendar. Gives the place to show for that waiting choice, or
// nothing when there is none.
std::optional<AgendaPlace::Place> AgendaSettingsTab::fillPicker() {
    // Clearing and refilling change the current index several times; the picker's signals stay
    // blocked until the function returns, addWaitingChoice included.
    const QSignalBlocker quiet(picker_);
    picker_->clear();
    auto* items = qobject_cast<QStandardItemModel*>(picker_->model());
    // The default is offered only when the service names such a calendar and can describe it.
    // Otherwise no item carries its data, which addWaitingChoice and the search below both allow
    // for.
    if (auto defaultId = calendar_.defaultCalendarId())
        if (auto info = calendar_.calendarInfo(*defaultId))
            picker_->addItem(
                QString::fromStdString(environment_.phrases().sentence(
                    "settings.mainAgendaDefaultIn", {shownName(info->title).toStdString()})),
                choiceData(MainAgendaChoice::systemDefault()));
    // Added without a condition, so the fallback at the end has an item to find.
    picker_->addItem(environment_.text("settings.mainAgendaNorvalle"),
                     choiceData(MainAgendaChoice::norvalle()));
    for (const CalendarAccount& account : calendar_.accounts()) {
        // Collected first so that an account with only read-only calendars gets no heading. The
        // pointers refer to the account's own items and are used only within this pass of the
        // loop.
        std::vector<const CalendarAccount::Item*> writable;
        for (const auto& item : account.calendars)
            if (item.isWritable)
                writable.push_back(&item);
        if (writable.empty())
            continue;
        // The heading carries no data, so a search for a choice cannot land on it.
        picker_->addItem(QString::fromStdString(model_.accountTitle(account.kind, account.title)));
        // The account's title heads its calendars and cannot be chosen.
        items->item(picker_->count() - 1)->setEnabled(false);
        for (const auto* item : writable)
            picker_->addItem(QStringLiteral("   ") + shownName(item->title),
                             choiceData(MainAgendaChoice::calendar(item->id)));
    }
    // The choice in force; a default without a calendar reads as the own agenda, unless
    // writes wait for it.
    MainAgendaChoice shown = model_.effectiveMainAgendaChoice();
    // Must run after the calendars are added, as it looks in the finished list to see whether the
    // chosen one is missing.
    std::optional<AgendaPlace::Place> waiting = addWaitingChoice();
    if (waiting)
        shown = model_.mainAgendaChoice();
    else if (shown.kind == MainAgendaChoice::Kind::systemDefault && !model_.mainAgendaCalendarId())
        shown = MainAgendaChoice::norvalle();
    // findData gives -1 for a choice that has no item, and the picker then falls back to the own
    // agenda.
    const int index = picker_->findData(choiceData(shown));
    picker_->setCurrentIndex(
        index >= 0 ? index : picker_->findData(choiceData(MainAgendaChoice::norvalle())));
    return waiting;
}

// Adds an item for a choice whose calendar cannot take writes now, and gives the symbol and
// sentence for the place line. The item makes the list longer, so fillPicker calls this once per
// filling.
std::optional<AgendaPlace::Place> AgendaSettingsTab::addWaitingChoice() {
    // The calendar chosen, or the default one that served, while it cannot take writes
    // (gone, away or read-only) and no other calendar takes the appointments: still shown
    // as the choice, not as the own agenda, so that choosing another, or Norvalle, is a
    // change the user sees.
    const MainAgendaChoice& chosen = model_.mainAgendaChoice();
    // Nothing waits when some calendar takes the appointments or when the choice is already in the
    // list. The own agenda is listed each time, so that choice ends here.
    if (model_.mainAgendaCalendarId() || picker_->findData(choiceData(chosen)) >= 0)
        return std::nullopt;
    // A calendar choice names its id itself. The system default does not, so the calendar that
    // last served as the default stands for it; if none did, there is nothing to wait for.
    std::optional<std::string> calendarId;
    if (chosen.kind == MainAgendaChoice::Kind::calendar)
        calendarId = chosen.calendarId;
    else if (chosen.kind == MainAgendaChoice::Kind::systemDefault)
        calendarId = model_.servedCalendarId();
    if (!calendarId)
        return std::nullopt;
    // With no name on record, the last part of the id read as a path serves: "/srv/cal/work" gives
    // "work".
    std::string name = model_.writeCalendarName(*calendarId);
    if (name.empty())
        name = QFileInfo(QString::fromStdString(*calendarId)).fileName().toStdString();
    const Phrases& phrases = environment_.phrases();
    // The name is masked before it goes into a sentence, so both the picker and the place line get
    // the masked form.
    std::string shown = shownName(name).toStdString();
    if (chosen.kind == MainAgendaChoice::Kind::systemDefault)
        shown = phrases.sentence("settings.mainAgendaDefaultIn", {shown});
    const std::string said = phrases.sentence("settings.mainAgendaCannotWrite", {shown});
    // Carries the data of the choice itself, so fillPicker finds this item when it selects the
    // choice in force.
    picker_->addItem(QString::fromStdString(said), choiceData(chosen));
    // The symbol of the calendar's account where it is still listed (read-only), else a
    // calendar's.
    const AgendaPlace::Place account = AgendaPlace::agendaPlace(calendar_.calendarInfo(*calendarId),
                                                                model_.titlesMasked(), phrases);
    // Only the symbol comes from the account; the title is the sentence that the picker shows too.
    return AgendaPlace::Place{account.symbol, said};
}

// Skips the work when both pickers already show the model's hours, as it is called for every state
// change. The count matters because an empty picker's data reads as 0, which would pass for a
// shown hour 0.
void AgendaSettingsTab::fillWeekHours() {
    const WeekHours hours = model_.weekHours();
    if (dayStart_->currentData().toLongLong() == hours.start &&
        dayEnd_->currentData().toLongLong() == hours.end && dayStart_->count() > 0)
        return;
    // Fills one picker without its signals. Hours are stored and searched as the same qint64 type,
    // and an hour missing from the choices leaves the picker with nothing selected.
    auto fillOne = [this](QComboBox* picker, const std::vector<std::int64_t>& choices,
                          std::int64_t current) {
        const QSignalBlocker quiet(picker);
        picker->clear();
        for (std::int64_t hour : choices)
            picker->addItem(QString::fromStdString(environment_.texts->dates().hourText(hour)),
                            qint64(hour));
        picker->setCurrentIndex(picker->findData(qint64(current)));
    };
    // Each list is made from both hours, so a change to one bound renews the other picker as well.
    fillOne(dayStart_, weekStartChoices(hours), hours.start);
    fillOne(dayEnd_, weekEndChoices(hours), hours.end);
}

// Keeps the alert in step with the model's notice: closes it when the notice is gone, opens one
// for a new notice while the tab is visible, and gives an open one the current text. It can be
// called at any time, since a state already shown leads to no second alert.
void AgendaSettingsTab::followNotice() {
    const auto& notice = model_.agendaChangeNotice();
    if (!notice) {
        // The notice can be withdrawn while the alert is open. done emits finished, and the
        // handler connected below then clears alert_.
        if (alert_)
            alert_->done(QMessageBox::Close);
        return;
    }
    const QString text =
        QString::fromStdString(model_.agendaChangeNoticeText(notice->change, notice->calendar));
    // A notice raised while the tab is hidden waits for the tab to show.
    if (!alert_ && !isVisible())
        return;
    // An alert already open is kept and only gets the new text at the end, also when the tab has
    // been hidden meanwhile.
    if (!alert_) {
        alert_ = new QuestionBox(this, environment_, QMessageBox::NoIcon,
                                 environment_.text("settings.mainAgendaChangedTitle"), text);
        alert_->addButton(plainMenuText(environment_.text("action.close")),
                          QMessageBox::RejectRole);
        // However the alert goes, the notice goes with it.
        connect(alert_, &QMessageBox::finished, this, [this] {
            // Cleared before the notice is: the model's change leads back to followNotice, which
            // would otherwise find the alert still there and end it a second time.
            alert_.clear();
            model_.setAgendaChangeNotice(std::nullopt);
        });
        // Unlike exec, open returns at once, so the message is set below while the alert is up and
        // the handler runs later.
        alert_->open();
    }
    // The text names the calendars, as their owners typed them.
    alert_->setMessage(text);
}

// Picks up a notice that came while the tab was hidden. Qt already counts the widget as visible
// when this event arrives, so the check in followNotice lets the alert open.
void AgendaSettingsTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    followNotice();
}

// Has text only when access is granted, the default is the choice in effect and its calendar can
// be described. An empty result hides the row in refresh and lets the footer speak instead.
std::string AgendaSettingsTab::defaultHelpText() const {
    if (model_.agendaAccess() != CalendarService::Access::granted ||
        model_.effectiveMainAgendaChoice().kind != MainAgendaChoice::Kind::systemDefault)
        return {};
    const auto mainId = model_.mainAgendaCalendarId();
    if (!mainId)
        return {};
    const auto info = calendar_.calendarInfo(*mainId);
    if (!info)
        return {};
    return environment_.phrases().sentence("settings.mainAgendaDefaultHelp",
                                           {shownName(info->title).toStdString()});
}

// Chooses among three cases: no access gives the connect help, a known main calendar gives a
// sentence naming it, and anything else describes the own agenda.
std::string AgendaSettingsTab::footerText() const {
    const Phrases& phrases = environment_.phrases();
    if (model_.agendaAccess() != CalendarService::Access::granted)
        return phrases.text("settings.mainAgendaConnectHelp");
    // An id the service cannot describe falls through to the text about the own agenda.
    if (auto mainId = model_.mainAgendaCalendarId())
        if (auto info = calendar_.calendarInfo(*mainId)) {
            // A calendar of this kind needs no explanation, and the empty text makes refresh hide
            // the footer.
            if (info->kind == AccountKind::thisMac)
                return {};
            return phrases.sentence("settings.mainAgendaHelp",
                                    {shownName(info->title).toStdString()});
        }
    // The second sentence depends on the sync phase: only a phase of on counts as saved, while
    // every other phase reads as local.
    const bool cloudOn = model_.cloud().phase() == SyncPhase::on;
    return phrases.text("settings.mainAgendaAppHelp") + " " +
           phrases.text(cloudOn ? "settings.mainAgendaAppSaved" : "settings.mainAgendaAppLocal");
}

// Empty when the service has no folder, which makes refresh hide the row.
std::string AgendaSettingsTab::calendarsFolderText() const {
    const auto folder = calendar_.calendarsFolder();
    if (!folder)
        return {};
    return environment_.phrases().sentence("settings.calendarsFolder", {*folder});
}

// isHidden asks whether the picker itself was hidden, so the answer holds even while the tab is
// not on screen, where isVisible would be false for every row.
QComboBox* AgendaSettingsTab::mainAgendaPicker() const {
    return picker_->isHidden() ? nullptr : picker_;
}

QString AgendaSettingsTab::mainAgendaFooter() const {
    return footer_->isHidden() ? QString() : footer_->text();
}

// Needs no check for a hidden row: refresh hides this one only when its text is empty.
QString AgendaSettingsTab::mainAgendaDefaultHelp() const {
    return defaultHelp_->text();
}

QString AgendaSettingsTab::agendaPlaceTitle() const {
    return placeTitle_->text();
}

QString AgendaSettingsTab::calendarsFolderLine() const {
    return calendarsFolder_->isHidden() ? QString() : calendarsFolder_->text();
}

} // namespace norvalle
