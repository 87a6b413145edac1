#include "app/editor/TypesSheetHost.hpp"

#include "app/editor/TypesSheet.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"

#include <QDialog>
#include <QVBoxLayout>
#include <algorithm>

namespace norvalle {

TypesSheetHost::TypesSheetHost(AppModel& model, const ViewEnvironment& environment, QWidget& form,
                               Category category)
    : QObject(&form), model_(model), environment_(environment), form_(form),
      category_(std::move(category)) {
    connect(&model_.session(), &AppSession::typesSheetChanged, this, [this] { follow(); });
}

TypesSheetHost::~TypesSheetHost() {
    if (!shown_)
        return;
    // The form goes while its sheet is open: the sheet goes with it, and so does the
    // model's request, which nothing else would show or clear.
    if (dialog_) {
        dialog_->disconnect(this);
        delete dialog_;
    }
    model_.session().setTypesSheet(std::nullopt);
}

std::string TypesSheetHost::keptCategory(const std::vector<std::string>& knownIds,
                                         const std::optional<std::string>& createdId,
                                         const std::string& current) {
    const std::string candidate = createdId.value_or(current);
    if (std::find(knownIds.begin(), knownIds.end(), candidate) != knownIds.end())
        return candidate;
    return "other";
}

void TypesSheetHost::follow() {
    const std::optional<TypesSheetMode> wanted = model_.session().typesSheet();
    if (wanted == shown_)
        return;
    close();
    // The form is the sheet's only opener: a hidden one leaves the request to the form
    // that is shown.
    if (wanted && form_.isVisible())
        open(*wanted);
}

void TypesSheetHost::open(TypesSheetMode mode) {
    dialog_ = new QDialog(form_.window(), Qt::Sheet);
    dialog_->setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(dialog_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    TypesSheet::Ends ends;
    ends.onSaved = [this](const std::optional<std::string>& createdId) {
        category_.write(keptCategory(environment_.styles->allIds(), createdId, category_.read()));
    };
    QDialog* dialog = dialog_;
    ends.dismiss = [dialog] { dialog->accept(); };
    sheet_ = new TypesSheet(model_, environment_, mode, std::move(ends), dialog_);
    layout->addWidget(sheet_);
    shown_ = mode;
    // However it closes (Cancel, Done, Escape, the window's close button), the model's
    // request goes.
    connect(dialog_, &QDialog::finished, this, [this] {
        close();
        model_.session().setTypesSheet(std::nullopt);
    });
    dialog_->open();
}

void TypesSheetHost::close() {
    shown_.reset();
    sheet_ = nullptr;
    if (!dialog_)
        return;
    QDialog* closing = dialog_;
    dialog_ = nullptr;
    closing->disconnect(this);
    closing->hide();
    closing->deleteLater();
}

} // namespace norvalle
