/*
 * Builds a form for the reader's profile in four sections and keeps it in step with the model. An
 * edit takes a fresh copy of the stored profile, changes one part and hands it to write, which
 * then redraws the controls from the model. Model changes and showing the tab lead to the same
 * refresh. A text field holds a draft while it has the focus, so refresh passes it over and the
 * commit methods put the accepted text back themselves. The sections create the controls, so they
 * are built before the picker is filled and the first refresh runs.
 */
#include "app/shell/ProfileSettingsTab.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/CountryName.hpp"
#include "app/presentation/Phrases.hpp"
#include "app/presentation/RegionCodes.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/LineFirstLabel.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/SectionNote.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"
#include "app/shell/LabelledSwitch.hpp"
#include "app/shell/ScrolledSections.hpp"
#include "core/agenda/WaitTimes.hpp"
#include "core/text/UnicodeText.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <charconv>

namespace norvalle {
namespace {

constexpr int fieldWidth = 90;

QLineEdit* profileField(QWidget* parent, const QString& name) {
    auto* field = new QLineEdit(parent);
    field->setAccessibleName(name);
    field->setAlignment(Qt::AlignRight);
    field->setFixedWidth(fieldWidth);
    return field;
}

// The codes of the content's countries, then every other region sorted by name: read
// once, the first time a picker is filled.
const std::vector<std::string>& contentCodes(const ContentLibrary& content) {
    static const std::vector<std::string> codes = [&] {
        // The upper-case form becomes the item data of the picker, and so the form in which a
        // chosen country is stored and looked up again.
        std::vector<std::string> upper;
        for (const std::string& code : content.countries())
            upper.push_back(text::uppercased(code));
        return upper;
    }();
    return codes;
}

const std::vector<std::string>& otherCodes(const ContentLibrary& content,
                                           const DisplayLocale& locale) {
    // The locale of the first call settles the order; a later call with another locale gets the
    // same list.
    static const std::vector<std::string> codes = regionCodesByName(contentCodes(content), locale);
    return codes;
}

// Reads a whole number from the trimmed text: " 1990 " gives 1990, while "" and "19a" give
// nothing. The range is not looked at here; commitBirthYear checks it.
std::optional<std::int64_t> yearOf(const QString& text) {
    const std::string digits = text.trimmed().toStdString();
    std::int64_t year = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), year);
    // from_chars stops at the first character that is no digit without an error: "19a" yields 19
    // with the end short of the text, so only the comparison of the ends refuses it.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return year;
}

} // namespace

ProfileSettingsTab::ProfileSettingsTab(AppModel& model, const ContentLibrary& content,
                                       const ViewEnvironment& environment, QWidget* parent)
    : QWidget(parent), model_(model), content_(content), environment_(environment) {
    followFont(*this, environment_, TextStyle::body);
    QVBoxLayout& column = scrolledSections(*this);
    // The sections must be children of the widget that the scrolled column lays out, not of the
    // tab itself.
    QWidget* page = column.parentWidget();
    column.addWidget(countrySection(page));
    column.addSpacing(12);
    column.addWidget(postalCodeSection(page));
    column.addSpacing(12);
    column.addWidget(birthYearSection(page));
    column.addSpacing(12);
    column.addWidget(householdSection(page));
    column.addStretch(1);

    auto* refreshes = new CoalescedRefresh(*this, [this] { refresh(); });
    refreshes->follow(model_, &AppModel::stateChanged);
    // The picker is filled before the refresh, which looks the stored country up among its rows.
    fillCountries();
    refresh();
}

QWidget* ProfileSettingsTab::countrySection(QWidget* parent) {
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    auto* intro = new QWidget(section);
    auto* introRow = new QHBoxLayout(intro);
    introRow->setContentsMargins(0, 0, 0, 6);
    // Worked out at each call rather than stored, so that a redraw after a change of look uses the
    // side that fits the callout font of that moment.
    const auto side = [this] {
        return symbolSideFor(environment_.type().font(TextStyle::callout));
    };
    auto* lock =
        new SymbolLabel(environment_, "lock.fill", secondaryTextColor(environment_), side(), intro);
    whenLookChanges(*lock, environment_,
                    [this, lock, side] { lock->draw(secondaryTextColor(environment_), side()); });
    introRow->addWidget(lock, 0, Qt::AlignTop);
    auto* introText = PlainLabel::wrapped(environment_.text("profile.intro"), intro);
    followFont(*introText, environment_, TextStyle::callout);
    followTextColor(*introText, environment_, secondaryTextColor);
    introRow->addWidget(introText, 1);
    column->addWidget(intro);

    auto* box = new QGroupBox(section);
    auto* form = new QFormLayout(box);
    followRowWrap(*box, *form, environment_);
    country_ = new QComboBox(box);
    // A long country name is cut in the closed box, whole in its list: the box keeps to
    // the tab's width at every text size.
    country_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    country_->setMinimumContentsLength(12);
    connect(country_, &QComboBox::currentTextChanged, country_,
            [box = country_](const QString& text) { box->setToolTip(text); });
    form->addRow(new LineFirstLabel(environment_.text("profile.country"), box), country_);
    // activated reports a choice by the user, not a setCurrentIndex, so a refresh does not write
    // the profile back through here.
    connect(country_, &QComboBox::activated, this, [this](int index) {
        const QVariant code = country_->itemData(index);
        // The row for no country carries an invalid QVariant, so choosing it clears the country
        // instead of storing an empty string.
        ReaderProfile profile = model_.state().readerProfile();
        profile.country =
            code.isValid() ? std::optional(code.toString().toStdString()) : std::nullopt;
        write(profile);
    });
    column->addWidget(box);
    column->addWidget(
        new SectionNote(environment_.text("profile.countryHelp"), environment_, section));
    return section;
}

QWidget* ProfileSettingsTab::postalCodeSection(QWidget* parent) {
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(section);
    auto* form = new QFormLayout(box);
    followRowWrap(*box, *form, environment_);
    const QString title = environment_.text("profile.postalCode");
    postalCode_ = profileField(box, title);
    form->addRow(new LineFirstLabel(title, box), postalCode_);
    // Return commits; so does losing the focus, which editingFinished does not report
    // after a Return.
    connect(postalCode_, &QLineEdit::returnPressed, this, [this] { commitPostalCode(); });
    postalCode_->installEventFilter(this);
    column->addWidget(box);
    // Created empty because its text depends on the stored code; refresh sets it.
    postalCodeHelp_ = new SectionNote({}, environment_, section);
    column->addWidget(postalCodeHelp_);
    return section;
}

QWidget* ProfileSettingsTab::birthYearSection(QWidget* parent) {
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(section);
    auto* form = new QFormLayout(box);
    followRowWrap(*box, *form, environment_);
    const QString title = environment_.text("profile.birthYear");
    // Digits only: a year is written without the locale's grouping ("1990", never "1 990").
    birthYear_ = profileField(box, title);
    // The pattern admits empty and partial input, so the field can be cleared and typed into digit
    // by digit; commitBirthYear decides whether the number can be a birth year.
    birthYear_->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), birthYear_));
    form->addRow(new LineFirstLabel(title, box), birthYear_);
    connect(birthYear_, &QLineEdit::returnPressed, this, [this] { commitBirthYear(); });
    birthYear_->installEventFilter(this);
    column->addWidget(box);
    column->addWidget(
        new SectionNote(environment_.text("profile.birthYearHelp"), environment_, section));
    return section;
}

QWidget* ProfileSettingsTab::householdSection(QWidget* parent) {
    auto* box = new QGroupBox(environment_.text("profile.household"), parent);
    auto* column = new QVBoxLayout(box);
    // Each pair joins an attribute's key to the address of the member that will point to its check
    // box, so the loop sets the member before connecting it. The key names the label as well:
    // "car" reads "profile.car".
    for (const auto& [attribute, box_] : {std::pair{"owner", &owner_}, std::pair{"car", &car_},
                                          std::pair{"children", &children_}}) {
        auto* row = new LabelledSwitch(environment_.text(std::string("profile.") + attribute), box);
        *box_ = row->box();
        column->addWidget(row);
        // setChecked does not emit clicked, so only a click on the switch writes the profile, not
        // a refresh.
        connect(*box_, &QCheckBox::clicked, this,
                [this, attribute = std::string(attribute)](bool on) {
                    ReaderProfile profile = model_.state().readerProfile();
                    if (on)
                        profile.attributes.insert(attribute);
                    else
                        profile.attributes.erase(attribute);
                    write(profile);
                });
    }
    return box;
}

// Row 0 must stay the row for no country, since refresh selects it by number. Separators count as
// rows: with two content countries, row 1 is a separator, 2 and 3 are the countries, 4 is a
// separator and 5 the first of the others. Codes are therefore read from the item data, not
// derived from the row.
void ProfileSettingsTab::fillCountries() {
    const QSignalBlocker quiet(country_);
    const DisplayLocale& locale = environment_.phrases().locale();
    country_->addItem(environment_.text("profile.countryNone"), QVariant());
    country_->insertSeparator(country_->count());
    for (const std::string& code : contentCodes(content_))
        country_->addItem(QString::fromStdString(countryName(code, locale)),
                          QString::fromStdString(code));
    country_->insertSeparator(country_->count());
    for (const std::string& code : otherCodes(content_, locale))
        country_->addItem(QString::fromStdString(countryName(code, locale)),
                          QString::fromStdString(code));
}

// Reads the model again at each showing, so the page does not depend on a change having been
// handled while it was hidden.
void ProfileSettingsTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

void ProfileSettingsTab::refresh() {
    const ReaderProfile profile = model_.state().readerProfile();
    {
        const QSignalBlocker quiet(country_);
        // A stored country the picker does not list shows no row.
        country_->setCurrentIndex(
            profile.country ? country_->findData(QString::fromStdString(*profile.country)) : 0);
    }
    if (!postalCode_->hasFocus())
        postalCode_->setText(QString::fromStdString(profile.postalCode.value_or("")));
    // Redrawn even while the field is being typed in, because it speaks of the stored code and not
    // of the draft.
    postalCodeHelp_->setText(QString::fromStdString(postalCodeHelpText()));
    if (!birthYear_->hasFocus())
        birthYear_->setText(profile.birthYear ? QString::number(*profile.birthYear) : QString());
    for (const auto& [attribute, box] :
         {std::pair{"owner", owner_}, std::pair{"car", car_}, std::pair{"children", children_}}) {
        const QSignalBlocker quiet(box);
        box->setChecked(profile.attributes.contains(attribute));
    }
}

// Adds a sentence naming the wait-time zone when the model's content has wait times and they give
// a zone for the stored code; otherwise the plain help stands. The table is taken from the model
// at each call, not from the content given to the constructor.
std::string ProfileSettingsTab::postalCodeHelpText() const {
    std::string help = environment_.phrases().text("profile.postalCodeHelp");
    const auto& waits = model_.content().waitTimes;
    if (!waits)
        return help;
    if (const auto zone = waits->zone(model_.state().readerProfile().postalCode))
        help += " " + environment_.phrases().sentence("profile.waitZone", {zone->name});
    return help;
}

// Commits on the loss of focus and then passes the event on unconsumed, so the field still does
// its own handling of it.
bool ProfileSettingsTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == postalCode_)
            commitPostalCode();
        else if (watched == birthYear_)
            commitBirthYear();
    }
    return QWidget::eventFilter(watched, event);
}

// Text that normalizes to nothing empties the field and clears the stored code. The birth year
// differs: there a refused entry leaves the stored value in place.
void ProfileSettingsTab::commitPostalCode() {
    const std::optional<std::string> code =
        WaitTimes::normalizePostalCode(postalCode_->text().toStdString());
    // Set before the comparison: an unchanged code returns without a refresh, and after a Return
    // the field still has the focus, so a refresh would pass it over.
    postalCode_->setText(QString::fromStdString(code.value_or("")));
    ReaderProfile profile = model_.state().readerProfile();
    // Return and then leaving the field commit twice; the second time the codes are equal and the
    // model is left alone.
    if (profile.postalCode == code)
        return;
    profile.postalCode = code;
    write(profile);
}

// Blank text clears the stored year, a possible year replaces it, and anything else brings the
// stored one back into the field.
void ProfileSettingsTab::commitBirthYear() {
    ReaderProfile profile = model_.state().readerProfile();
    const QString typed = birthYear_->text();
    const std::optional<std::int64_t> year = yearOf(typed);
    // Blank text gives no year either, so it is told apart from a refused entry first. With 1990
    // stored, "" passes on and clears it, while a year that fails the check shows 1990 again.
    if (!typed.trimmed().isEmpty() &&
        !(year && ReaderProfile::isValidBirthYear(*year, model_.today()))) {
        // A year that cannot be a birth year is refused: the stored one stays.
        birthYear_->setText(profile.birthYear ? QString::number(*profile.birthYear) : QString());
        return;
    }
    if (profile.birthYear == year)
        return;
    profile.birthYear = year;
    write(profile);
}

// Refreshes directly instead of leaving it to the refresh that follows stateChanged, so the help
// and the switches show what the model holds by the time the caller goes on.
void ProfileSettingsTab::write(const ReaderProfile& profile) {
    model_.setReaderProfile(profile);
    refresh();
}

QString ProfileSettingsTab::postalCodeHelp() const {
    return postalCodeHelp_->text();
}

// Knows the same keys as householdSection; any other key gives null, which the caller has to
// expect.
QCheckBox* ProfileSettingsTab::attributeSwitch(const std::string& attribute) const {
    if (attribute == "owner")
        return owner_;
    if (attribute == "car")
        return car_;
    if (attribute == "children")
        return children_;
    return nullptr;
}

} // namespace norvalle
