/*
 * Builds the settings page for language, updates and presence, and writes each change through as
 * soon as it is made. The switches are loaded once, in the constructor, and then connected to
 * their stores. The language choice is read again each time the tab is shown. Reading and choosing
 * both end in followChoice(), which brings the picker and the relaunch row in line with `chosen_`.
 */
#include "app/shell/GeneralSettingsTab.hpp"

#include "app/presentation/Phrases.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/SectionNote.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/shell/LabelledSwitch.hpp"
#include "app/shell/ProgramSettings.hpp"
#include "app/shell/ScrolledSections.hpp"
#include "app/sync/PresenceReporter.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace norvalle {

// `checks_` and `downloads_` are taken from their rows, so the rows must stay declared before them
// in the class: members are initialised in that order. `presence_` is set only further down, once
// its row exists.
GeneralSettingsTab::GeneralSettingsTab(const ViewEnvironment& environment,
                                       ProgramSettings& settings, PresenceReporting& presence,
                                       Languages languages, QWidget* parent)
    : QWidget(parent), settings_(settings), languages_(std::move(languages)),
      picker_(new QComboBox(this)), relaunchRow_(new QWidget(this)),
      checksRow_(new LabelledSwitch(environment.text("general.updatesCheck"), this)),
      downloadsRow_(new LabelledSwitch(environment.text("general.updatesDownload"), this)),
      checks_(checksRow_->box()), downloads_(downloadsRow_->box()) {
    followFont(*this, environment, TextStyle::body);
    const std::string system =
        AppLanguage::systemLanguageCode(languages_.bundle, languages_.environment);
    // The entry that follows the system is added first and carries an invalid QVariant.
    // followChoice() counts on its index 0, and the picker's handler reads the invalid value as no
    // override.
    picker_->addItem(QString::fromStdString(environment.phrases().sentence(
                         "general.languageMac", {AppLanguage::languageDisplayName(system)})),
                     QVariant());
    for (const std::string& code : languages_.bundle)
        picker_->addItem(QString::fromStdString(AppLanguage::languageDisplayName(code)),
                         QString::fromStdString(code));

    auto* languageBox = new QGroupBox(this);
    auto* languageColumn = new QVBoxLayout(languageBox);
    auto* languageForm = new QFormLayout;
    languageColumn->addLayout(languageForm);
    auto* languageLabel = new PlainLabel(environment.text("general.language"), languageBox);
    languageForm->addRow(languageLabel, picker_);
    auto* relaunchLine = new QBoxLayout(QBoxLayout::LeftToRight, relaunchRow_);
    relaunchLine->setContentsMargins(0, 0, 0, 0);
    // At large text sizes each label goes above its control.
    followRowWrap(*languageBox, *languageForm, environment);
    // Keeps its own copy of `environment`, as it also runs after the constructor has returned.
    followLook(*relaunchRow_, environment, [relaunchLine, environment] {
        relaunchLine->setDirection(environment.type().isAccessibility() ? QBoxLayout::TopToBottom
                                                                        : QBoxLayout::LeftToRight);
    });
    auto* nextLaunch =
        PlainLabel::wrapped(environment.text("general.languageNextLaunch"), relaunchRow_);
    followTextColor(*nextLaunch, environment, secondaryTextColor);
    relaunchLine->addWidget(nextLaunch, 1);
    auto* relaunch =
        new QPushButton(plainMenuText(environment.text("general.languageRelaunch")), relaunchRow_);
    relaunch->setObjectName("relaunch");
    relaunchLine->addWidget(relaunch, 0, Qt::AlignRight);
    // Beside the form, not in it: a wrapped text in a form row gets one line's height.
    languageColumn->addWidget(relaunchRow_);

    auto* updatesBox = new QGroupBox(environment.text("general.updates"), this);
    auto* updatesColumn = new QVBoxLayout(updatesBox);
    updatesColumn->addWidget(checksRow_);
    updatesColumn->addWidget(downloadsRow_);

    QVBoxLayout& column = scrolledSections(*this);
    QWidget* page = column.parentWidget();
    // The language and updates boxes were created with the tab as parent; adding them to the
    // column moves them to the scrolled page.
    column.addWidget(languageBox);
    column.addWidget(new SectionNote(environment.text("general.languageHelp"), environment, page));
    column.addSpacing(12);
    column.addWidget(updatesBox);
    column.addWidget(new SectionNote(environment.text("general.updatesHelp"), environment, page));
    column.addSpacing(12);
    auto* presenceBox = new QGroupBox(page);
    auto* presenceColumn = new QVBoxLayout(presenceBox);
    auto* presenceRow = new LabelledSwitch(environment.text("settings.presence"), presenceBox);
    presenceColumn->addWidget(presenceRow);
    presence_ = presenceRow->box();
    column.addWidget(presenceBox);
    column.addWidget(new SectionNote(environment.text("settings.presenceHelp"), environment, page));
    column.addStretch(1);

    // The stored values are set before the switches are connected, so that loading them does not
    // write them back.
    checks_->setChecked(settings_.updates().automaticallyChecks());
    downloads_->setChecked(settings_.updates().automaticallyDownloads());
    downloadsRow_->setEnabled(checks_->isChecked());
    connect(checks_, &QCheckBox::toggled, this, [this](bool on) {
        settings_.updates().setAutomaticallyChecks(on);
        // The download switch keeps its stored value while it is greyed.
        downloadsRow_->setEnabled(on);
    });
    connect(downloads_, &QCheckBox::toggled, this,
            [this](bool on) { settings_.updates().setAutomaticallyDownloads(on); });
    presence_->setChecked(presence.isEnabled());
    // Holds a reference to `presence`, which must therefore outlive this tab.
    connect(presence_, &QCheckBox::toggled, this,
            [&presence](bool on) { presence.setEnabled(on); });
    // activated comes only from the user's own pick, so the setCurrentIndex() in followChoice()
    // does not lead back here.
    connect(picker_, &QComboBox::activated, this, [this](int index) {
        const QVariant code = picker_->itemData(index);
        choose(code.isValid() ? std::optional(code.toString().toStdString()) : std::nullopt);
    });
    connect(relaunch, &QPushButton::clicked, this, [this] {
        if (languages_.relaunch)
            languages_.relaunch();
    });
    // Comes last, as it needs the filled picker and the finished relaunch row.
    readChoice();
}

void GeneralSettingsTab::showEvent(QShowEvent* event) {
    // The override may have changed while the tab was hidden; it is read before the tab appears.
    readChoice();
    QWidget::showEvent(event);
}

void GeneralSettingsTab::readChoice() {
    chosen_ = settings_.languageOverride();
    followChoice();
}

// An empty `code` clears the override, so the program follows the system's language again.
void GeneralSettingsTab::choose(const std::optional<std::string>& code) {
    settings_.setLanguageOverride(code);
    chosen_ = code;
    followChoice();
}

void GeneralSettingsTab::followChoice() {
    // findData() gives -1 for a code that is not in the list, and setCurrentIndex(-1) clears the
    // selection.
    const int index = chosen_ ? picker_->findData(QString::fromStdString(*chosen_)) : 0;
    // A stored code without a table shows no option rather than a wrong one.
    picker_->setCurrentIndex(index);
    relaunchRow_->setVisible(offersRelaunch());
}

// Compares the language a new start would use with the running one. Running in "en", a choice of
// "de" offers the relaunch; following a system that resolves to "en" does not.
bool GeneralSettingsTab::offersRelaunch() const {
    const std::string wanted =
        chosen_ ? *chosen_
                : AppLanguage::systemLanguageCode(languages_.bundle, languages_.environment);
    return wanted != languages_.current;
}

} // namespace norvalle
