#include "app/shell/ScreenSearchField.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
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
        model.session().setSearch(text.toStdString());
    });
    auto follow = [this, &model] {
        const QString text = QString::fromStdString(model.session().search());
        if (text != this->text())
            setText(text);
    };
    connect(&model.session(), &AppSession::searchChanged, this, follow);
    follow();
}

} // namespace norvalle
