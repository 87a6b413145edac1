#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>

// The frame the contact and group editors share: a heavy title, the form, and a row of
// a Delete button (when there is something to delete), Cancel (Escape) and Save
// (Return, the default). 460 points wide, 24 of padding; the form scrolls when the
// window is shorter than the sheet.

class QFormLayout;
class QLabel;
class QPushButton;

namespace norvalle {

class EditorSheetFrame final : public QWidget {
public:
    EditorSheetFrame(const ViewEnvironment& environment, const char* deleteKey,
                     QWidget* parent = nullptr);

    QLabel* title() const { return title_; }
    QFormLayout* form() const { return form_; }
    // The widget the form's rows belong to.
    QWidget* formPage() const { return formPage_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* saveButton() const { return save_; }

private:
    ViewEnvironment environment_;
    QLabel* title_;
    QWidget* formPage_;
    QFormLayout* form_;
    QPushButton* delete_;
    QPushButton* cancel_;
    QPushButton* save_;
};

} // namespace norvalle
