/*
 * Edits one contact group, or makes a new one, in a sheet built on `EditorSheetFrame`. The
 * constructor fills the name and the member boxes once from the model; after that the model's
 * changes reach only the title and the buttons, so what the user typed or ticked stays. Whether
 * the sheet edits or creates is not stored: `editedGroup` looks the group up each time it is
 * asked. Saving, cancelling and a confirmed delete all end in `close`, which clears the session's
 * group sheet.
 */
#include "app/screens/GroupEditorSheet.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/BuiltInGroupName.hpp"
#include "app/presentation/Phrases.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/DestructiveAlert.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/screens/EditorSheetFrame.hpp"
#include "app/screens/RecipientCardContent.hpp"
#include "app/screens/TypedLine.hpp"
#include "app/services/ContactDisplayName.hpp"
#include "app/services/NewUuid.hpp"
#include "core/text/UnicodeText.hpp"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace norvalle {
namespace {

bool isBuiltIn(const std::string& id) {
    return std::find(ContactGroup::builtInIds.begin(), ContactGroup::builtInIds.end(), id) !=
           ContactGroup::builtInIds.end();
}

} // namespace

GroupEditorSheet::GroupEditorSheet(AppModel& model, const ViewEnvironment& environment,
                                   GroupSheet sheet, QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment), sheet_(std::move(sheet)),
      frame_(new EditorSheetFrame(environment, "group.delete", this)),
      name_(new QLineEdit(frame_->formPage())) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(frame_);
    QWidget* page = frame_->formPage();
    QFormLayout& form = *frame_->form();
    name_->setMaxLength(1 << 20);
    name_->setPlaceholderText(environment_.text("group.namePlaceholder"));
    form.addRow(PlainLabel::wrapped(environment_.text("group.name"), page), name_);
    form.addRow(new PlainLabel(environment_.text("group.members"), page));
    const std::vector<Contact> contacts = model_.contacts();
    if (contacts.empty()) {
        auto* none = PlainLabel::wrapped(environment_.text("group.noContact"), page);
        followTextColor(*none, environment_, secondaryTextColor);
        form.addRow(none);
    }
    // The boxes are made once, from the contacts the model holds as the sheet opens, and kept by
    // contact id for `memberSwitch` and `save`.
    for (const Contact& contact : contacts) {
        auto* box =
            new QCheckBox(plainMenuText(QString::fromStdString(contactDisplayName(contact))), page);
        form.addRow(box);
        members_[contact.id] = box;
    }

    // A new group skips this and starts with an empty name and no box ticked. For an edited one
    // the field shows the title as displayed, which `save` later compares with the built-in name.
    if (const std::optional<ContactGroup> group = editedGroup()) {
        name_->setText(QString::fromStdString(groupTitle(*group, environment_.phrases())));
        for (const Contact& member : model_.contactsInGroup(group->id))
            if (QCheckBox* box = memberSwitch(member.id))
                box->setChecked(true);
    }

    // Connected after the field is filled, so that filling it does not run `followModel`; the call
    // at the end sets the first state.
    connect(name_, &QLineEdit::textChanged, this, [this] { followModel(); });
    connect(frame_->saveButton(), &QPushButton::clicked, this, [this] { save(); });
    connect(frame_->cancelButton(), &QPushButton::clicked, this, [this] { close(); });
    connect(frame_->deleteButton(), &QPushButton::clicked, this, [this] { askToDelete(); });
    auto* refreshes = new CoalescedRefresh(*this, [this] { followModel(); });
    refreshes->follow(model_, &AppModel::stateChanged);
    followModel();
    // The sheet opens ready to type the name, rather than on its first button.
    name_->setFocus(Qt::OtherFocusReason);
}

// Empty for a new group, and also when the model no longer has the edited one; the callers treat
// both cases alike.
std::optional<ContactGroup> GroupEditorSheet::editedGroup() const {
    if (const auto* edit = std::get_if<GroupSheet::Edit>(&sheet_.value))
        return model_.group(edit->groupId);
    return std::nullopt;
}

// Runs on typing and on model changes, so it must not write to the name field or the boxes: that
// would undo the user's edits. If the edited group disappears, the title turns to that of a new
// group and Delete is hidden.
void GroupEditorSheet::followModel() {
    const bool exists = editedGroup().has_value();
    frame_->title()->setText(environment_.text(exists ? "group.editTitle" : "group.newTitle"));
    setWindowTitle(frame_->title()->text());
    frame_->deleteButton()->setVisible(exists);
    // Uses the same trimming as `save`, so a name of spaces alone cannot be saved.
    frame_->saveButton()->setEnabled(!text::trimmedWhitespaceAndNewlines(typed(*name_)).empty());
}

QCheckBox* GroupEditorSheet::memberSwitch(const std::string& contactId) const {
    const auto found = members_.find(contactId);
    return found == members_.end() ? nullptr : found->second;
}

std::int64_t GroupEditorSheet::newSortOrder(const std::vector<ContactGroup>& shown) {
    // Starting from the count covers groups with equal or low orders. Orders 0, 5 and 2 start at 3
    // and end at 6; orders 0, 0 and 0 give 3; no groups give 0.
    std::int64_t order = std::int64_t(shown.size());
    for (const ContactGroup& group : shown)
        order = std::max(order, group.sortOrder + 1);
    return order;
}

void GroupEditorSheet::save() {
    // A second guard on the name: Save is enabled only while the trimmed name has text.
    if (!frame_->saveButton()->isEnabled())
        return;
    const std::optional<ContactGroup> existing = editedGroup();
    const std::string name = text::trimmedWhitespaceAndNewlines(typed(*name_));
    ContactGroup group;
    // An existing group keeps its id, so the save concerns that same group; otherwise a fresh id
    // is made.
    group.id = existing ? existing->id : "group-" + newUuid(UuidCase::lower);
    // A built-in group under its localised name keeps following the language.
    if (!(existing && isBuiltIn(group.id) &&
          name == builtInGroupName(group.id, environment_.phrases())))
        group.name = name;
    // Editing keeps the group's place in the list; only a new group is given an order.
    group.sortOrder = existing ? existing->sortOrder : newSortOrder(model_.groups());
    // The set is built from all boxes and so states the full membership, not just the changes: an
    // unticked contact is left out of it.
    std::set<std::string> memberIds;
    for (const auto& [id, box] : members_)
        if (box->isChecked())
            memberIds.insert(id);
    model_.saveGroup(group, std::move(memberIds));
    close();
}

// Deletes nothing itself: it opens the question, and the function passed last does the deleting.
void GroupEditorSheet::askToDelete() {
    const std::optional<ContactGroup> group = editedGroup();
    const std::string name = group ? groupTitle(*group, environment_.phrases()) : std::string();
    confirmation_ = openDestructiveAlert(
        this, environment_,
        {QString::fromStdString(environment_.phrases().sentence("group.deleteConfirm", {name})),
         environment_.text("group.deleteMessage"), environment_.text("add.cancel"),
         environment_.text("group.delete")},
        [this] {
            // Looked up again because the model may have changed while the question was open. If
            // the group is gone, the sheet just closes.
            if (const std::optional<ContactGroup> still = editedGroup())
                model_.deleteGroup(still->id);
            close();
        });
    // The pointer is dropped when the alert is destroyed, so `deleteConfirmation` does not return
    // a dangling one.
    connect(confirmation_, &QObject::destroyed, this, [this] { confirmation_ = nullptr; });
}

// Hides `QWidget::close` and leaves the widget itself alone: only the session's state changes
// here.
void GroupEditorSheet::close() {
    model_.session().setGroupSheet(std::nullopt);
}

} // namespace norvalle
