/*
 * Edits one contact, or a new one, in fields that are filled a single time and written to the
 * model by save(). The constructor builds the form, fills it and connects the buttons; afterwards
 * followModel() runs on changes of the first name and of the model and adjusts the title, Delete
 * and Save, but not the fields. Whether the contact exists is asked of the model again at each
 * step through editedContact(), so a contact that disappears meanwhile turns the sheet into one
 * for a new contact. Saving and confirmed deletion both end in close(), which clears the session's
 * contact sheet.
 */
#include "app/screens/ContactEditorSheet.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/Phrases.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/DestructiveAlert.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/screens/EditorSheetFrame.hpp"
#include "app/screens/RecipientCardContent.hpp"
#include "app/screens/TypedLine.hpp"
#include "app/services/ContactDisplayName.hpp"
#include "app/services/NewUuid.hpp"
#include "core/text/UnicodeText.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace norvalle {
namespace {

using NotifyMode = NotificationPlanner::NotifyMode;

// Qt's default limit is 32767 characters, and setText() cuts what exceeds it; saving would then
// store the shortened name. The limit here is 1048576.
QLineEdit* nameField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    // Stored names may be longer than a line edit takes by default.
    field->setMaxLength(1 << 20);
    return field;
}

} // namespace

// frame_ is declared before the fields, so it exists when their initialisers ask it for the form
// page that becomes their parent.
ContactEditorSheet::ContactEditorSheet(AppModel& model, const ViewEnvironment& environment,
                                       ContactSheet sheet, QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment), sheet_(std::move(sheet)),
      frame_(new EditorSheetFrame(environment, "contact.delete", this)),
      firstName_(nameField(frame_->formPage())), lastName_(nameField(frame_->formPage())),
      location_(nameField(frame_->formPage())), reminders_(new QComboBox(frame_->formPage())) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(frame_);
    QWidget* page = frame_->formPage();
    QFormLayout& form = *frame_->form();
    form.addRow(PlainLabel::wrapped(environment_.text("contact.firstName"), page), firstName_);
    form.addRow(PlainLabel::wrapped(environment_.text("contact.lastName"), page), lastName_);
    location_->setPlaceholderText(environment_.text("contact.locationPlaceholder"));
    form.addRow(PlainLabel::wrapped(environment_.text("contact.location"), page), location_);
    // The mode is kept as each item's data and looked up with findData(), so the order of the
    // items can change without changing what is stored.
    reminders_->addItem(environment_.text("contact.remindersIndividual"),
                        int(NotifyMode::individual));
    reminders_->addItem(environment_.text("contact.remindersDigest"), int(NotifyMode::digest));
    reminders_->addItem(environment_.text("contact.remindersOff"), int(NotifyMode::off));
    form.addRow(PlainLabel::wrapped(environment_.text("contact.reminders"), page), reminders_);
    const std::vector<ContactGroup> groups = model_.groups();
    if (!groups.empty()) {
        auto* header = new PlainLabel(environment_.text("contact.groups"), page);
        form.addRow(header);
        for (const ContactGroup& group : groups) {
            auto* box = new QCheckBox(
                plainMenuText(QString::fromStdString(groupTitle(group, environment_.phrases()))),
                page);
            form.addRow(box);
            // Kept by id so that the contact's groups can be ticked below and the ticked ones
            // collected in save().
            groups_[group.id] = box;
        }
    }

    // Filled once, when made: later changes of the contact do not overwrite the edits.
    if (const std::optional<Contact> contact = editedContact()) {
        firstName_->setText(QString::fromStdString(contact->firstName));
        lastName_->setText(QString::fromStdString(contact->lastName.value_or("")));
        location_->setText(QString::fromStdString(contact->location.value_or("")));
        // An unset mode is shown as individual, the counterpart of save(), which leaves individual
        // unset.
        reminders_->setCurrentIndex(
            reminders_->findData(int(contact->notifyMode.value_or(NotifyMode::individual))));
        for (const std::string& id : model_.groupIds(contact->id))
            if (QCheckBox* box = groupSwitch(id))
                box->setChecked(true);
    } else if (const auto* fresh = std::get_if<ContactSheet::New>(&sheet_.value)) {
        // An edit whose contact is already gone takes neither branch and starts with empty fields.
        firstName_->setText(QString::fromStdString(fresh->proposedName.value_or("")));
    }

    // Connected after the filling, so setting the first text does not run followModel(); the call
    // below does it once everything is in place.
    connect(firstName_, &QLineEdit::textChanged, this, [this] { followModel(); });
    connect(frame_->saveButton(), &QPushButton::clicked, this, [this] { save(); });
    connect(frame_->cancelButton(), &QPushButton::clicked, this, [this] { close(); });
    connect(frame_->deleteButton(), &QPushButton::clicked, this, [this] { askToDelete(); });
    auto* refreshes = new CoalescedRefresh(*this, [this] { followModel(); });
    refreshes->follow(model_, &AppModel::stateChanged);
    followModel();
    // The sheet opens ready to type the name, rather than on its first button.
    firstName_->setFocus(Qt::OtherFocusReason);
}

// None for a new contact and also for one the model no longer has; the callers treat both alike.
std::optional<Contact> ContactEditorSheet::editedContact() const {
    if (const auto* edit = std::get_if<ContactSheet::Edit>(&sheet_.value))
        return model_.contact(edit->contactId);
    return std::nullopt;
}

// Save depends on the first name alone: "Ann" with spaces around it enables the button, while
// three spaces do not.
void ContactEditorSheet::followModel() {
    const bool exists = editedContact().has_value();
    frame_->title()->setText(environment_.text(exists ? "contact.editTitle" : "contact.newTitle"));
    setWindowTitle(frame_->title()->text());
    frame_->deleteButton()->setVisible(exists);
    // The model stores the name trimmed of white space and line breaks: a name that
    // trims to nothing would be stored empty.
    frame_->saveButton()->setEnabled(
        !text::trimmedWhitespaceAndNewlines(typed(*firstName_)).empty());
}

QCheckBox* ContactEditorSheet::groupSwitch(const std::string& groupId) const {
    const auto found = groups_.find(groupId);
    return found == groups_.end() ? nullptr : found->second;
}

std::string ContactEditorSheet::newContactId() {
    return "contact-" + newUuid(UuidCase::lower);
}

void ContactEditorSheet::save() {
    if (!frame_->saveButton()->isEnabled())
        return;
    const std::optional<Contact> existing = editedContact();
    Contact contact;
    // A contact removed while the sheet was open is saved as a new one, under a fresh id.
    contact.id = existing ? existing->id : newContactId();
    contact.firstName = typed(*firstName_);
    contact.lastName = typed(*lastName_);
    contact.location = typed(*location_);
    const auto mode = NotifyMode(reminders_->currentData().toInt());
    if (mode != NotifyMode::individual)
        contact.notifyMode = mode;
    std::set<std::string> groupIds;
    for (const auto& [id, box] : groups_)
        if (box->isChecked())
            groupIds.insert(id);
    model_.saveContact(contact, std::move(groupIds));
    close();
}

void ContactEditorSheet::askToDelete() {
    const std::optional<Contact> contact = editedContact();
    const std::string name = contact ? contactDisplayName(*contact) : std::string();
    // Every thing meant for the contact goes with it, listed or not.
    std::int64_t things = 0;
    // With two matching trackers the message is the counted phrase with 2; with none, or no
    // contact, it is the separate text without a number.
    if (contact)
        for (const auto& [id, record] : model_.state().trackers)
            things += record.value.contactId == contact->id ? 1 : 0;
    const Phrases& phrases = environment_.phrases();
    const std::string message = things > 0 ? phrases.countPhrase("contact.deleteMessage", things)
                                           : phrases.text("contact.deleteMessageNone");
    confirmation_ = openDestructiveAlert(
        this, environment_,
        {QString::fromStdString(phrases.sentence("contact.deleteConfirm", {name})),
         QString::fromStdString(message), environment_.text("add.cancel"),
         environment_.text("contact.delete")},
        [this] {
            // Asked again, since the contact may have gone while the alert was open; the sheet
            // closes either way.
            if (const std::optional<Contact> still = editedContact())
                model_.deleteContact(still->id);
            close();
        });
    // Clears the pointer when the alert is destroyed, so deleteConfirmation() gives null
    // afterwards.
    connect(confirmation_, &QObject::destroyed, this, [this] { confirmation_ = nullptr; });
}

// Hides QWidget::close(): the calls in this class change the session's state and do not close the
// widget themselves.
void ContactEditorSheet::close() {
    model_.session().setContactSheet(std::nullopt);
}

} // namespace norvalle
