#include "app/shell/ScreenSearchField.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

namespace norvalle {

ScreenSearchField::ScreenSearchField(AppModel& model, const ViewEnvironment& environment,
                                     QWidget* parent)
    : QLineEdit(parent) {
    setPlaceholderText(environment.text("search.prompt"));
    setClearButtonEnabled(true);
    followFont(*this, environment, TextStyle::body);
    connect(this, &QLineEdit::textEdited, this, [this, &model](QString text) {
        if (text.contains('\n') || text.contains('\r')) {
            text.remove('\r').remove('\n');
            setText(text);
        }
        model.setSearch(text.toStdString());
    });
    auto follow = [this, &model] {
        const QString text = QString::fromStdString(model.search());
        if (text != this->text())
            setText(text);
    };
    connect(&model, &AppModel::searchChanged, this, follow);
    follow();
}

} // namespace norvalle
