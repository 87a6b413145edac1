#pragma once

// The sheet where the thing types are added, renamed, recoloured and removed: a title,
// a list of one row per type (swatch, name field, and for an own type a delete button)
// under a short introduction and above an add button, then Cancel and Done. Edits stay
// in the sheet (TypesSheetState) until Done stores them as one change; Cancel and
// Escape close it with nothing written. Opened to add a type, it starts with a new empty
// row whose name field takes the focus.

#include "app/editor/TypesSheetState.hpp"
#include "app/model/state/ModelEnums.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace norvalle {

class AppModel;
class PaletteButton;

class TypesSheet final : public QWidget {
public:
    struct Ends {
        // Once after Done stored the edits: the type the sheet added and kept, if any.
        std::function<void(const std::optional<std::string>& createdId)> onSaved;
        // Closes the sheet, after Done and on Cancel.
        std::function<void()> dismiss;
    };

    static constexpr int sheetWidth = 460;

    TypesSheet(AppModel& model, const ViewEnvironment& environment, TypesSheetMode mode, Ends ends,
               QWidget* parent = nullptr);
    ~TypesSheet() override;

    const TypesSheetState& state() const { return state_; }

    // Adds an empty own type after every row and puts the focus in its name.
    void addType();
    // Stores the edits, tells onSaved and closes; once, whichever of Done and Cancel
    // comes first.
    void done();
    void cancel();

    // The widgets the tests drive; none for a row that is not shown.
    QLineEdit* nameField(const std::string& id) const;
    PaletteButton* swatch(const std::string& id) const;
    QToolButton* deleteButton(const std::string& id) const;
    QPushButton* addButton() const { return add_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* doneButton() const { return done_; }
    QScrollArea* list() const { return list_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QWidget* row = nullptr;
        PaletteButton* swatch = nullptr;
        QLineEdit* name = nullptr;
        QToolButton* remove = nullptr;
    };

    QWidget* makeList();
    QWidget* makeButtons();
    void addRow(const TypeDraft& draft);
    void removeType(const std::string& id);
    // Moves the focus into the row's name field; the list follows it.
    void focusRow(const std::string& id);
    void scrollTo(const std::string& id);

    AppModel& model_;
    ViewEnvironment environment_;
    Ends ends_;
    TypesSheetState state_;
    std::map<std::string, Row> rows_;
    QScrollArea* list_ = nullptr;
    QVBoxLayout* rowsColumn_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* done_ = nullptr;
    // Done or Cancel ran: the sheet is closing, and a second key press does nothing.
    bool ended_ = false;
};

} // namespace norvalle
