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
    // The clear button shows only over a text, and an empty field draws and measures the
    // same without it: it comes with the focus or the first text, whichever is first, as
    // its icon's lookup in the icon themes costs a tenth of an empty book's start.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty())
            offerClearButton();
    });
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

// Offered before a key can reach the field, the button fades in with the first typed
// text as it does with every later one; offered over a text, it shows at once.
void ScreenSearchField::focusInEvent(QFocusEvent* event) {
    offerClearButton();
    QLineEdit::focusInEvent(event);
}

void ScreenSearchField::offerClearButton() {
    if (!isClearButtonEnabled())
        setClearButtonEnabled(true);
}

} // namespace norvalle
