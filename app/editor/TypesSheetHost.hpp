#pragma once

// Shows the types sheet over the thing form while the model asks for it: the form's
// kind menu sets the model's mode, and closing the sheet in any way clears it. After
// Done the form's kind becomes the type the sheet just made, else stays while it still
// exists, else falls back to "other".

#include "app/model/state/ModelEnums.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QObject>
#include <functional>
#include <optional>
#include <string>

class QDialog;
class QWidget;

namespace norvalle {

class AppModel;
class BoundSheet;
class TypesSheet;

class TypesSheetHost final : public QObject {
public:
    // The kind the form is editing.
    struct Category {
        std::function<std::string()> read;
        std::function<void(std::string)> write;
    };

    // The sheet opens over `form`'s window while the form is shown; the host lives as
    // long as the form.
    TypesSheetHost(AppModel& model, const ViewEnvironment& environment, QWidget& form,
                   Category category);
    ~TypesSheetHost() override;

    // The open sheet's dialog and the sheet in it; none while closed.
    QDialog* dialog() const;
    TypesSheet* sheet() const;

    // The identifier the form's kind takes after Done: the type made, else the form's own
    // kind, when the refreshed styles know it; else "other".
    static std::string keptCategory(const std::vector<std::string>& knownIds,
                                    const std::optional<std::string>& createdId,
                                    const std::string& current);

private:
    // The sheet for the model's present request, in `dialog`.
    TypesSheet* makeSheet(QDialog& dialog);

    AppModel& model_;
    ViewEnvironment environment_;
    Category category_;
    BoundSheet* bound_ = nullptr;
};

} // namespace norvalle
