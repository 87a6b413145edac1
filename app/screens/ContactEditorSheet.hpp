#pragma once

#include "app/model/operations/PeopleSheets.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/records/Contact.hpp"

#include <QWidget>
#include <map>
#include <optional>
#include <string>

// The contact editor: first and last name, location, how the contact's reminders are
// delivered and its groups. Nothing reaches the model before Save; Delete asks first,
// saying how many things go with the contact. Closing clears the model's contact sheet.

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMessageBox;

namespace norvalle {

class AppModel;
class EditorSheetFrame;

class ContactEditorSheet final : public QWidget {
public:
    ContactEditorSheet(AppModel& model, const ViewEnvironment& environment, ContactSheet sheet,
                       QWidget* parent = nullptr);

    EditorSheetFrame& frame() const { return *frame_; }
    QLineEdit* firstNameField() const { return firstName_; }
    QLineEdit* lastNameField() const { return lastName_; }
    QLineEdit* locationField() const { return location_; }
    QComboBox* remindersPicker() const { return reminders_; }
    // Null for a group the model does not show.
    QCheckBox* groupSwitch(const std::string& groupId) const;
    // The delete confirmation while it is open.
    QMessageBox* deleteConfirmation() const { return confirmation_; }

    // "contact-" and a new random UUID, lower-cased.
    static std::string newContactId();

private:
    // The contact the sheet edits, while the model still has it.
    std::optional<Contact> editedContact() const;
    void followModel();
    void save();
    void askToDelete();
    void close();

    AppModel& model_;
    ViewEnvironment environment_;
    ContactSheet sheet_;
    EditorSheetFrame* frame_;
    QLineEdit* firstName_;
    QLineEdit* lastName_;
    QLineEdit* location_;
    QComboBox* reminders_;
    std::map<std::string, QCheckBox*> groups_;
    QMessageBox* confirmation_ = nullptr;
};

} // namespace norvalle
