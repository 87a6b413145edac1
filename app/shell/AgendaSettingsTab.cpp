#include "app/shell/AgendaSettingsTab.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/Phrases.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/services/CalendarService.hpp"
#include "app/shell/SectionNote.hpp"
#include "app/shell/ShellLook.hpp"
#include "app/shell/WeekHoursChoices.hpp"
#include "app/sync/SyncEnums.hpp"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace norvalle {

namespace {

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

MainAgendaChoice choiceOf(const QString& data) {
    if (data == "default")
        return MainAgendaChoice::systemDefault();
    if (data.startsWith("calendar:"))
        return MainAgendaChoice::calendar(data.mid(9).toStdString());
    return MainAgendaChoice::norvalle();
}

} // namespace

AgendaSettingsTab::AgendaSettingsTab(AppModel& model, CalendarService& calendar,
                                     const ViewEnvironment& environment, QWidget* parent)
    : QWidget(parent), model_(model), calendar_(calendar), environment_(environment),
      column_(new QVBoxLayout(this)) {
    followFont(*this, environment_, TextStyle::body);
    column_->setContentsMargins(20, 20, 20, 20);
    auto* rebuilds = new CoalescedRefresh(*this, [this] { rebuild(); });
    for (auto signal : {&AppModel::agendaAccessChanged, &AppModel::calendarsRevisionChanged})
        rebuilds->follow(model, signal);
    rebuild();
}

QString AgendaSettingsTab::shownName(const std::string& calendarTitle) const {
    return model_.maskAgendaTitles() ? environment_.text("settings.hiddenName")
                                     : QString::fromStdString(calendarTitle);
}

void AgendaSettingsTab::rebuild() {
    if (content_) {
        content_->hide();
        content_->setParent(nullptr);
        content_->deleteLater();
    }
    picker_ = dayStart_ = dayEnd_ = nullptr;
    content_ = new QWidget(this);
    auto* sections = new QVBoxLayout(content_);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->addWidget(mainAgendaSection(content_));
    sections->addSpacing(12);
    sections->addWidget(weekHoursSection(content_));
    sections->addStretch(1);
    column_->addWidget(content_);
}

QWidget* AgendaSettingsTab::mainAgendaSection(QWidget* parent) {
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(environment_.text("settings.mainAgenda"), section);
    auto* form = new QFormLayout(box);
    followRowWrap(*box, *form, environment_);
    form->addRow(PlainLabel::wrapped(environment_.text("settings.mainAgendaIntro"), box));
    const auto access = model_.agendaAccess();
    const QString pickerTitle = environment_.text("settings.mainAgendaPicker");
    if (access == CalendarService::Access::granted) {
        picker_ = new QComboBox(box);
        fillPicker();
        connect(picker_, &QComboBox::activated, this, [this](int index) {
            model_.setMainAgenda(choiceOf(picker_->itemData(index).toString()));
        });
        form->addRow(PlainLabel::wrapped(pickerTitle, box), picker_);
        const auto mainId = model_.mainAgendaCalendarId();
        const bool byDefault =
            model_.mainAgendaChoice().kind != MainAgendaChoice::Kind::norvalle &&
            !(model_.mainAgendaChoice().kind == MainAgendaChoice::Kind::calendar &&
              mainId == model_.mainAgendaChoice().calendarId);
        if (byDefault && mainId) {
            if (auto info = calendar_.calendarInfo(*mainId)) {
                auto* help = PlainLabel::wrapped(
                    QString::fromStdString(environment_.phrases().sentence(
                        "settings.mainAgendaDefaultHelp", {shownName(info->title).toStdString()})),
                    box);
                followFont(*help, environment_, TextStyle::callout);
                form->addRow(help);
            }
        }
    } else {
        form->addRow(PlainLabel::wrapped(pickerTitle, box),
                     PlainLabel::wrapped(environment_.text("settings.mainAgendaNorvalle"), box));
        if (access == CalendarService::Access::denied) {
            // Linux has no privacy pane to send the user to: the text alone.
            form->addRow(PlainLabel::wrapped(environment_.text("agenda.denied"), box));
        } else {
            auto* connect =
                new QPushButton(plainMenuText(environment_.text("agenda.connectButton")), box);
            connect->setObjectName("connect");
            // Nothing asks for calendar access from the settings yet: the button shows
            // where the request will be, greyed.
            connect->setEnabled(false);
            form->addRow(PlainLabel::wrapped(environment_.text("agenda.connectTitle"), box),
                         connect);
        }
    }
    column->addWidget(box);
    footer_ = footerText();
    if (!footer_.empty())
        column->addWidget(new SectionNote(QString::fromStdString(footer_), environment_, section));
    return section;
}

void AgendaSettingsTab::fillPicker() {
    auto* items = qobject_cast<QStandardItemModel*>(picker_->model());
    if (auto defaultId = calendar_.defaultCalendarId())
        if (auto info = calendar_.calendarInfo(*defaultId))
            picker_->addItem(
                QString::fromStdString(environment_.phrases().sentence(
                    "settings.mainAgendaDefaultIn", {shownName(info->title).toStdString()})),
                choiceData(MainAgendaChoice::systemDefault()));
    picker_->addItem(environment_.text("settings.mainAgendaNorvalle"),
                     choiceData(MainAgendaChoice::norvalle()));
    for (const CalendarAccount& account : calendar_.accounts()) {
        std::vector<const CalendarAccount::Item*> writable;
        for (const auto& item : account.calendars)
            if (item.isWritable)
                writable.push_back(&item);
        if (writable.empty())
            continue;
        picker_->addItem(QString::fromStdString(model_.accountTitle(account.kind, account.title)));
        // The account's title heads its calendars and cannot be chosen.
        items->item(picker_->count() - 1)->setEnabled(false);
        for (const auto* item : writable)
            picker_->addItem(QStringLiteral("   ") + shownName(item->title),
                             choiceData(MainAgendaChoice::calendar(item->id)));
    }
    // The choice in force; a default without a calendar reads as the own agenda.
    const auto mainId = model_.mainAgendaCalendarId();
    MainAgendaChoice shown = MainAgendaChoice::norvalle();
    const MainAgendaChoice& stored = model_.mainAgendaChoice();
    if (stored.kind == MainAgendaChoice::Kind::calendar && mainId == stored.calendarId)
        shown = stored;
    else if (stored.kind != MainAgendaChoice::Kind::norvalle && mainId)
        shown = MainAgendaChoice::systemDefault();
    int index = picker_->findData(choiceData(shown));
    picker_->setCurrentIndex(
        index >= 0 ? index : picker_->findData(choiceData(MainAgendaChoice::norvalle())));
}

std::string AgendaSettingsTab::footerText() const {
    const Phrases& phrases = environment_.phrases();
    if (model_.agendaAccess() != CalendarService::Access::granted)
        return phrases.text("settings.mainAgendaConnectHelp");
    if (auto mainId = model_.mainAgendaCalendarId())
        if (auto info = calendar_.calendarInfo(*mainId)) {
            if (info->kind == AccountKind::thisMac)
                return {};
            return phrases.sentence("settings.mainAgendaHelp",
                                    {shownName(info->title).toStdString()});
        }
    const bool cloudOn = model_.cloud().phase() == SyncPhase::on;
    return phrases.text("settings.mainAgendaAppHelp") + " " +
           phrases.text(cloudOn ? "settings.mainAgendaAppSaved" : "settings.mainAgendaAppLocal");
}

QString AgendaSettingsTab::mainAgendaFooter() const {
    return QString::fromStdString(footer_);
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
    form->addRow(PlainLabel::wrapped(environment_.text("settings.dayStart"), box), dayStart_);
    form->addRow(PlainLabel::wrapped(environment_.text("settings.dayEnd"), box), dayEnd_);
    column->addWidget(box);
    column->addWidget(
        new SectionNote(environment_.text("settings.weekHoursHelp"), environment_, section));

    auto fill = [this] {
        const WeekHours hours = model_.weekHours();
        auto fillOne = [this](QComboBox* picker, const std::vector<std::int64_t>& choices,
                              std::int64_t current) {
            const QSignalBlocker quiet(picker);
            picker->clear();
            for (std::int64_t hour : choices)
                picker->addItem(QString::fromStdString(environment_.texts->dates().hourText(hour)),
                                qint64(hour));
            picker->setCurrentIndex(picker->findData(qint64(current)));
        };
        fillOne(dayStart_, weekStartChoices(hours), hours.start);
        fillOne(dayEnd_, weekEndChoices(hours), hours.end);
    };
    connect(dayStart_, &QComboBox::activated, this, [this, fill](int index) {
        model_.setWeekHours(dayStart_->itemData(index).toLongLong(), model_.weekHours().end);
        fill();
    });
    connect(dayEnd_, &QComboBox::activated, this, [this, fill](int index) {
        model_.setWeekHours(model_.weekHours().start, dayEnd_->itemData(index).toLongLong());
        fill();
    });
    fill();
    return section;
}

} // namespace norvalle
