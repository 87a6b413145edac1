#pragma once

#include "app/model/operations/PeopleSheets.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/records/ContactGroup.hpp"

#include <QWidget>
#include <map>
#include <optional>
#include <string>

// The group editor: the group's name and its members. A built-in group saved under its
// localised name keeps no name of its own, so it follows the interface language.
// Nothing reaches the model before Save; Delete asks first. Closing clears the model's
// group sheet.

class QCheckBox;
class QLineEdit;
class QMessageBox;

namespace norvalle {

class AppModel;
class EditorSheetFrame;

class GroupEditorSheet final : public QWidget {
public:
    GroupEditorSheet(AppModel& model, const ViewEnvironment& environment, GroupSheet sheet,
                     QWidget* parent = nullptr);

    EditorSheetFrame& frame() const { return *frame_; }
    QLineEdit* nameField() const { return name_; }
    // Null for a contact the sheet does not list.
    QCheckBox* memberSwitch(const std::string& contactId) const;
    QMessageBox* deleteConfirmation() const { return confirmation_; }

    // After every group shown, and after the greatest sort order stored, so that a new
    // group never sorts before an older one.
    static std::int64_t newSortOrder(const std::vector<ContactGroup>& shown);

private:
    std::optional<ContactGroup> editedGroup() const;
    void followModel();
    void save();
    void askToDelete();
    void close();

    AppModel& model_;
    ViewEnvironment environment_;
    GroupSheet sheet_;
    EditorSheetFrame* frame_;
    QLineEdit* name_;
    std::map<std::string, QCheckBox*> members_;
    QMessageBox* confirmation_ = nullptr;
};

} // namespace norvalle
