#include "app/editor/TypesSheetHost.hpp"

#include "app/editor/TypesSheet.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/BoundSheet.hpp"

#include <QDialog>
#include <algorithm>

namespace norvalle {

TypesSheetHost::TypesSheetHost(AppModel& model, const ViewEnvironment& environment, QWidget& form,
                               Category category)
    : QObject(&form), model_(model), environment_(environment), category_(std::move(category)) {
    AppSession& session = model_.session();
    BoundSheet::Binding binding;
    binding.identity = [&session]() -> std::optional<std::string> {
        if (const std::optional<TypesSheetMode> mode = session.typesSheet())
            return std::string(textOf(*mode));
        return std::nullopt;
    };
    binding.content = [this](QWidget* dialog) { return makeSheet(*static_cast<QDialog*>(dialog)); };
    // However it closes (Cancel, Done, Escape, the window's close button), the model's
    // request goes.
    binding.clear = [&session] { session.setTypesSheet(std::nullopt); };
    // The form is the sheet's only opener: a hidden one leaves the request to the form
    // that is shown.
    binding.mayOpen = [&form] { return form.isVisible(); };
    binding.fixedSize = true;
    bound_ = new BoundSheet(form, std::move(binding), this);
    connect(&session, &AppSession::typesSheetChanged, bound_, &BoundSheet::follow);
}

TypesSheetHost::~TypesSheetHost() {
    if (!bound_->shownIdentity())
        return;
    // The form goes while its sheet is open: the sheet goes with it, and so does the
    // model's request, which nothing else would show or clear.
    delete bound_;
    model_.session().setTypesSheet(std::nullopt);
}

QDialog* TypesSheetHost::dialog() const {
    return bound_->dialog();
}

TypesSheet* TypesSheetHost::sheet() const {
    return static_cast<TypesSheet*>(bound_->content());
}

std::string TypesSheetHost::keptCategory(const std::vector<std::string>& knownIds,
                                         const std::optional<std::string>& createdId,
                                         const std::string& current) {
    const std::string candidate = createdId.value_or(current);
    if (std::find(knownIds.begin(), knownIds.end(), candidate) != knownIds.end())
        return candidate;
    return "other";
}

TypesSheet* TypesSheetHost::makeSheet(QDialog& dialog) {
    TypesSheet::Ends ends;
    ends.onSaved = [this](const std::optional<std::string>& createdId) {
        category_.write(keptCategory(environment_.styles->allIds(), createdId, category_.read()));
    };
    ends.dismiss = [&dialog] { dialog.accept(); };
    return new TypesSheet(model_, environment_, *model_.session().typesSheet(), std::move(ends),
                          &dialog);
}

} // namespace norvalle
