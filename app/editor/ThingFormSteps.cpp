// The thing form's questions of what, for whom, whether it comes back, how often,
// appointment or task, and the wait.
#include "app/editor/FormSecondaryText.hpp"
#include "app/editor/FormTexts.hpp"
#include "app/editor/PetrolRadio.hpp"
#include "app/editor/SingleLineField.hpp"
#include "app/editor/StepHeading.hpp"
#include "app/editor/ThingForm.hpp"
#include "app/model/AppModel.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/QtText.hpp"
#include "app/services/ContactDisplayName.hpp"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace norvalle {
namespace {

// Reads an entry's item data back into a choice, the reverse of dataOf. The numbers passed to mid
// are the prefix lengths: "contact:" has 8 characters, so "contact:a1" gives the contact with id
// "a1", and "group:" has 6. Data that matches no case, empty data included, means the user.
FormChoice choiceOf(const QString& data) {
    if (data.startsWith(QLatin1String("contact:")))
        return FormChoice::contact(data.mid(8).toStdString());
    if (data.startsWith(QLatin1String("group:")))
        return FormChoice::group(data.mid(6).toStdString());
    if (data == QLatin1String("new"))
        return FormChoice::newContact();
    return FormChoice::user();
}

// These strings must stay the same as those refreshPeople puts into its entries and those choiceOf
// reads. With a spelling that differs, showData would find no item and leave the combo box without
// a selection.
QString dataOf(const FormChoice& choice) {
    switch (choice.kind) {
    case FormChoice::Kind::contact:
        return QStringLiteral("contact:") + qString(choice.id);
    case FormChoice::Kind::group:
        return QStringLiteral("group:") + qString(choice.id);
    case FormChoice::Kind::newContact:
        return QStringLiteral("new");
    case FormChoice::Kind::user:
        break;
    }
    return QStringLiteral("user");
}

// Sets the current item to the one holding the data, with no signal.
void showData(QComboBox* combo, const QVariant& data) {
    // findData gives -1 when no item holds the data, and setting -1 clears the selection, so the
    // combo box never goes on showing an item that no longer matches the answers.
    const int index = combo->findData(data);
    if (combo->currentIndex() != index) {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(index);
    }
}

} // namespace

void ThingForm::makeWhat(QVBoxLayout* column) {
    StepHeading* heading = addStep(column, FormStep::what, "add.whatQuestion");
    title_ = makeSingleLineField(heading);
    title_->setPlaceholderText(environment_.text("add.whatPlaceholder"));
    title_->setAccessibleName(environment_.text("add.whatQuestion"));
    heading->content()->addWidget(title_);
    // textEdited is sent for the user's typing but not for setText, so putting the cleaned text
    // back below does not run this handler a second time.
    connect(title_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const QString text = oneLine(typed);
        // setText moves the cursor to the end, so the field is rewritten only if oneLine changed
        // something. Ordinary typing in the middle of a title keeps its place.
        if (text != typed)
            title_->setText(text);
        state_->edit([&](FormAnswers& a) { a.title = text.toStdString(); });
    });
}

void ThingForm::makeWho(QVBoxLayout* column) {
    StepHeading* heading = addStep(column, FormStep::who, "add.forWhomQuestion");
    person_ = new QComboBox(heading);
    person_->setAccessibleName(environment_.text("add.forWhomQuestion"));
    person_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    heading->content()->addWidget(person_, 0, Qt::AlignLeft);
    // activated is sent when the user picks an item and not when code sets the index, so the
    // selection made by refreshPeople does not come back as an edit.
    connect(person_, &QComboBox::activated, this, [this](int index) {
        const FormChoice choice = choiceOf(person_->itemData(index).toString());
        state_->edit([&](FormAnswers& a) { a.choice = choice; });
    });

    // These fields belong to the choice of a new contact. refreshPeople shows the box while that
    // choice is made and hides it otherwise.
    newContactBox_ = new QWidget(heading);
    auto* box = new QVBoxLayout(newContactBox_);
    box->setContentsMargins(16, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(8);
    // Each row ties a label and an optional placeholder to the answer its field writes. The order
    // also fixes the positions in newContact_, and the texts array in refreshPeople must list the
    // same answers in the same order, or a field would show another one's text.
    const struct {
        const char* name;
        const char* prompt;
        std::string FormAnswers::*answer;
    } rows[] = {
        {"contact.firstName", "add.forWhomPlaceholder", &FormAnswers::newFirstName},
        {"contact.lastName", nullptr, &FormAnswers::newLastName},
        {"contact.location", "contact.locationPlaceholder", &FormAnswers::newLocation},
    };
    for (int row = 0; row < 3; ++row) {
        auto* name = new PlainLabel(environment_.text(rows[row].name), newContactBox_);
        grid->addWidget(name, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        QLineEdit* field = makeSingleLineField(newContactBox_);
        field->setAccessibleName(environment_.text(rows[row].name));
        // The last name has no prompt; its null pointer must not reach the text lookup.
        if (rows[row].prompt)
            field->setPlaceholderText(environment_.text(rows[row].prompt));
        grid->addWidget(field, row, 1);
        newContact_[row] = field;
        // The member pointer is copied because the handler runs long after the local rows array is
        // gone.
        const auto answer = rows[row].answer;
        connect(field, &QLineEdit::textEdited, this, [this, field, answer](const QString& typed) {
            const QString text = oneLine(typed);
            if (text != typed)
                field->setText(text);
            state_->edit([&](FormAnswers& a) { a.*answer = text.toStdString(); });
        });
    }
    box->addLayout(grid);
    // The hint's text and visibility are settled here, when the form is built; refreshPeople does
    // not touch them. An empty hint is hidden so that it takes no room under the fields.
    groupHint_ = PlainLabel::wrapped(qString(newContactGroupHint(*state_)), newContactBox_);
    followFont(*groupHint_, environment_, TextStyle::callout);
    followTextColor(*groupHint_, environment_, formSecondaryText);
    groupHint_->setVisible(!groupHint_->text().isEmpty());
    box->addWidget(groupHint_);
    heading->content()->addWidget(newContactBox_);
}

// Brings the person question in line with the model and the answers: it builds the wanted entries,
// refills the combo box if they differ from the last ones, then selects the current choice and
// updates the new contact's fields. Calling it again with nothing changed leaves the widgets as
// they are.
void ThingForm::refreshPeople() {
    const Phrases& phrases = environment_.phrases();
    std::vector<std::pair<QString, QString>> entries;
    entries.emplace_back(environment_.text("add.forMe"), QStringLiteral("user"));
    if (const auto contacts = model_.contacts(); !contacts.empty()) {
        // Empty data marks a section header. The refill below relies on that to disable the item,
        // so an entry that can be chosen must carry data. With no contacts there is no header
        // either, and the groups follow the same rule.
        entries.emplace_back(environment_.text("contacts.all"), QString());
        for (const Contact& contact : contacts)
            entries.emplace_back(qString(contactDisplayName(contact)),
                                 QStringLiteral("contact:") + qString(contact.id));
    }
    if (const auto groups = model_.groups(); !groups.empty()) {
        entries.emplace_back(environment_.text("groups.title"), QString());
        for (const ContactGroup& group : groups)
            entries.emplace_back(qString(groupName(group, phrases)),
                                 QStringLiteral("group:") + qString(group.id));
    }
    // A new contact can be chosen only while the state counts as new; otherwise the list ends with
    // the groups.
    if (state_->isNew())
        entries.emplace_back(environment_.text("add.newContact"), QStringLiteral("new"));
    // Text and data are both compared, so a renamed contact refills the list although its id is
    // the same.
    if (entries != personEntries_) {
        personEntries_ = entries;
        // Clearing and refilling moves the current index several times; the blocker keeps these
        // passing values from being signalled.
        const QSignalBlocker blocker(person_);
        person_->clear();
        for (const auto& [text, data] : entries) {
            // The separator is an item of its own and takes an index. The code below therefore
            // finds the entry just added at count() - 1 and does not use its position in entries.
            if (data == QLatin1String("new"))
                person_->insertSeparator(person_->count());
            person_->addItem(text, data);
            if (data.isEmpty()) {
                // A section header: shown, never chosen, skipped by the arrow keys.
                auto* items = qobject_cast<QStandardItemModel*>(person_->model());
                items->item(person_->count() - 1)->setEnabled(false);
            }
        }
        // The first item added to an empty combo box becomes the current one. This drops that
        // selection, and showData then makes the real one.
        person_->setCurrentIndex(-1);
    }
    const FormAnswers& a = state_->answers();
    showData(person_, dataOf(a.choice));
    headings_[FormStep::who]->setGuess(state_->personIsGuess());
    const bool describesNewContact = a.choice.kind == FormChoice::Kind::newContact;
    newContactBox_->setVisible(describesNewContact);
    const std::string* texts[] = {&a.newFirstName, &a.newLastName, &a.newLocation};
    for (int row = 0; row < 3; ++row) {
        // The field being typed in already holds the text of its answer and is skipped; setting it
        // again would throw the cursor to the end.
        if (newContact_[row]->text() != qString(*texts[row])) {
            const QSignalBlocker blocker(newContact_[row]);
            newContact_[row]->setText(qString(*texts[row]));
        }
    }
}

// Adds two radio buttons to the step, with id 1 for yes and 0 for no, and passes each click to
// `write` as a bool. Neither button is checked here; the returned group lets the caller do that
// later through the same ids.
QButtonGroup* ThingForm::makeYesNo(StepHeading* heading, const char* yes, const char* no,
                                   std::function<void(bool)> write) {
    auto* group = new QButtonGroup(heading);
    for (const auto& [key, id] : {std::pair{yes, 1}, std::pair{no, 0}}) {
        auto* radio = makePetrolRadio(environment_, environment_.text(key), heading);
        group->addButton(radio, id);
        heading->content()->addWidget(radio);
    }
    // idClicked is sent for the user's clicks and not when code checks a button, so showing an
    // answer does not write it again. `write` is moved into the handler and lives as long as the
    // connection.
    connect(group, &QButtonGroup::idClicked, this,
            [write = std::move(write)](int id) { write(id == 1); });
    return group;
}

void ThingForm::makeRecurs(QVBoxLayout* column) {
    StepHeading* heading = addStep(column, FormStep::recurs, "add.recurs");
    recurs_ = makeYesNo(heading, "add.recursYes", "add.recursNo", [this](bool yes) {
        state_->edit([&](FormAnswers& a) { a.recurs = yes; });
    });
}

void ThingForm::makeAppointment(QVBoxLayout* column) {
    StepHeading* heading = addStep(column, FormStep::appointment, "add.appointmentQuestion");
    // Here the answer is a mode rather than a bool: yes stores appointment and no stores task.
    appointment_ = makeYesNo(heading, "add.appointmentYes", "add.appointmentNo", [this](bool yes) {
        state_->edit([&](FormAnswers& a) { a.mode = yes ? Mode::appointment : Mode::task; });
    });
}

void ThingForm::makeOften(QVBoxLayout* column) {
    StepHeading* heading = addStep(column, FormStep::often, "add.howOften");
    rhythm_ = new QComboBox(heading);
    rhythm_->setAccessibleName(environment_.text("add.howOften"));
    // Each usual rhythm carries its index in the rules' list as data, and the entry for another
    // rhythm carries -1. The handler below and refreshOften both depend on this numbering.
    const auto& usual = state_->rules().rhythm.choices;
    for (std::size_t index = 0; index < usual.size(); ++index)
        rhythm_->addItem(qString(rhythmChoiceText(*environment_.texts, usual[index])), int(index));
    rhythm_->insertSeparator(rhythm_->count());
    rhythm_->addItem(environment_.text("add.rhythmOther"), -1);
    heading->content()->addWidget(rhythm_, 0, Qt::AlignLeft);
    // The item's position is not the rhythm's index, because the separator counts as an item. With
    // five usual rhythms the separator is item 5 and the other rhythm is item 6, whose data is -1.
    // The index read is good for the rules' list as long as that is the list the items were made
    // from.
    connect(rhythm_, &QComboBox::activated, this, [this](int item) {
        const int index = rhythm_->itemData(item).toInt();
        state_->edit([&](FormAnswers& a) {
            a.rhythm = index < 0 ? FormRhythm::other()
                                 : FormRhythm{state_->rules().rhythm.choices[std::size_t(index)]};
        });
    });

    otherRow_ = new QWidget(heading);
    auto* row = new QHBoxLayout(otherRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new PlainLabel(environment_.text("add.every"), otherRow_));
    every_ = new QSpinBox(otherRow_);
    // 0 counts as 1; beyond 999 the days would leave what the calendar can store.
    every_->setRange(0, 999);
    every_->setAlignment(Qt::AlignRight);
    every_->setAccessibleName(environment_.text("add.every"));
    row->addWidget(every_);
    unit_ = new QComboBox(otherRow_);
    unit_->setAccessibleName(environment_.text("add.every"));
    // The unit's number is stored as data, so refreshOften can find the item by the unit and not
    // by its place in the list.
    for (FormUnit unit : {FormUnit::days, FormUnit::weeks, FormUnit::months, FormUnit::years})
        unit_->addItem(qString(unitText(environment_.phrases(), unit)), int(unit));
    row->addWidget(unit_);
    row->addStretch(1);
    heading->content()->addWidget(otherRow_);
    // Unlike activated, valueChanged is also sent when code sets the value, which is why
    // refreshOften blocks the spin box while it writes to it.
    connect(every_, &QSpinBox::valueChanged, this,
            [this](int value) { state_->edit([&](FormAnswers& a) { a.every = value; }); });
    connect(unit_, &QComboBox::activated, this, [this](int item) {
        const auto unit = FormUnit(unit_->itemData(item).toInt());
        state_->edit([&](FormAnswers& a) { a.unit = unit; });
    });
}

// Shows the stored rhythm, number and unit without writing any of them back. The row with number
// and unit is visible only for the other rhythm.
void ThingForm::refreshOften() {
    const FormAnswers& a = state_->answers();
    const auto& usual = state_->rules().rhythm.choices;
    int index = -1;
    if (a.rhythm.usual) {
        // The position found is the data that makeOften gave the item: the third usual rhythm
        // gives 2. Without a match the index is -1, the data of the last entry.
        const auto found = std::find(usual.begin(), usual.end(), *a.rhythm.usual);
        index = found == usual.end() ? -1 : int(found - usual.begin());
    }
    showData(rhythm_, index);
    otherRow_->setVisible(a.rhythm.isOther());
    // An answer outside the range is shown at its limit, 1500 as 999 for instance. The blocker
    // matters here: without it the shown 999 would be written over the stored 1500.
    if (every_->value() != a.every) {
        const QSignalBlocker blocker(every_);
        every_->setValue(int(std::clamp<std::int64_t>(a.every, 0, 999)));
    }
    showData(unit_, int(a.unit));
    headings_[FormStep::often]->setGuess(state_->everyIsGuess());
}

// Builds the combo box without items; refreshWait fills it, because the choices come from the
// state and can change while the form is open.
void ThingForm::makeWait(QVBoxLayout* column) {
    StepHeading* heading = addStep(column, FormStep::wait, "add.waitQuestion");
    wait_ = new QComboBox(heading);
    wait_->setAccessibleName(environment_.text("add.waitQuestion"));
    heading->content()->addWidget(wait_, 0, Qt::AlignLeft);
    auto* help = PlainLabel::wrapped(environment_.text("add.waitHelp"), heading);
    followFont(*help, environment_, TextStyle::callout);
    followTextColor(*help, environment_, formSecondaryText);
    heading->content()->addWidget(help);
    // The item's data is the number of days itself, so the handler needs no lookup in the choices.
    connect(wait_, &QComboBox::activated, this, [this](int item) {
        const auto days = wait_->itemData(item).toLongLong();
        state_->edit([&](FormAnswers& a) { a.waitDays = days; });
    });
}

// Refills the waits when the state offers others than those shown, then selects the stored one. A
// stored wait that is not among the choices leaves nothing selected.
void ThingForm::refreshWait() {
    const std::vector<std::int64_t> choices = state_->waitChoices();
    // The counts are compared first, so the loop cannot read past the end of choices; it stops at
    // the first item that differs.
    bool same = wait_->count() == int(choices.size());
    for (int item = 0; same && item < wait_->count(); ++item)
        same = wait_->itemData(item).toLongLong() == choices[std::size_t(item)];
    if (!same) {
        const QSignalBlocker blocker(wait_);
        wait_->clear();
        for (std::int64_t days : choices)
            wait_->addItem(qString(waitText(environment_.phrases(), days)), qlonglong(days));
    }
    showData(wait_, qlonglong(state_->answers().waitDays));
}

} // namespace norvalle
