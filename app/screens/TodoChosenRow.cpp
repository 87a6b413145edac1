/*
 * Builds the live controls of the chosen row and reports their sizes, while the owner decides
 * where they go: it asks buttonsWidth and actionsHeight, then calls place. The row works on its
 * own copy of the entry and passes choosing, opening and completing on to the model or its
 * session. confirmDone applies the completion only from the callback it gives the confirmation
 * dialog.
 */
#include "app/screens/TodoChosenRow.hpp"

#include "app/items/ItemClicks.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/pile/CardActions.hpp"
#include "app/pile/CardButton.hpp"
#include "app/views/BookmarkButton.hpp"
#include "app/views/DoneConfirmation.hpp"
#include "core/agenda/Offers.hpp"

#include <QHBoxLayout>
#include <QMessageBox>

namespace norvalle {

TodoChosenRow::TodoChosenRow(AppModel& model, const ViewEnvironment& environment,
                             const Entry& entry, QWidget* parent)
    : QWidget(parent), model_(model), views_(model), environment_(environment), entry_(entry) {
    buttons_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const std::string id = entry_.tracker().id;
    row->addWidget(new CardButton(
        environment_, "square.and.arrow.up", environment_.text("share.menu"),
        [this, id] {
            model_.session().setSelectedTrackerId(id);
            model_.session().setThingQuestion(ThingQuestion::share);
        },
        buttons_));
    row->addWidget(new CardButton(
        environment_, "pencil", environment_.text("edit.menu"),
        [this, id] { model_.session().setSelectedTrackerId(id); }, buttons_));
    // A thing without this offer gets no button, and bookmark_ stays null, which setHovered
    // checks.
    if (Offers::make(entry_.cycle(), entry_.tracker().rule).bookmark) {
        bookmark_ = new BookmarkButton(views_, environment_, entry_, false, 11, 20, true, buttons_);
        row->addWidget(bookmark_);
    }
    actions_ = new CardActions(
        model_, environment_, entry_, false, [this] { confirmDone(); }, this);
    // The row's free room answers clicks as the painted rows do.
    new ItemClicksFilter(*this, {[this, id] { model_.session().setChosenTrackerId(id); },
                                 [this, id] { model_.session().setSelectedTrackerId(id); },
                                 {},
                                 {}});
}

void TodoChosenRow::setHovered(bool hovered) {
    if (bookmark_)
        bookmark_->setShowsEmpty(hovered);
}

int TodoChosenRow::buttonsWidth() const {
    return buttons_->sizeHint().width();
}

int TodoChosenRow::actionsHeight(int width) const {
    return actions_->heightForWidth(width);
}

void TodoChosenRow::place(const QRect& line, const QRect& actions) {
    const QSize size = buttons_->sizeHint();
    // QRect::right() is the last pixel inside, so 1 is added: a line from 0 of width 300 ends at
    // 299, and buttons 80 wide start at 220.
    buttons_->setGeometry(line.right() + 1 - size.width(), line.center().y() - size.height() / 2,
                          size.width(), size.height());
    actions_->setGeometry(actions);
}

void TodoChosenRow::confirmDone() {
    // confirmation_ is a QPointer and turns null when the dialog is destroyed, so a second done
    // while it is there opens no other.
    if (confirmation_)
        return;
    // The callback may run after this row is gone, so it takes the id and the model, not this.
    const std::string id = entry_.tracker().id;
    AppModel& model = model_;
    // The question outlives this row, which a change of the listing may make anew.
    QWidget* parent = parentWidget() ? parentWidget() : this;
    confirmation_ =
        openDoneConfirmation(parent, views_, environment_, entry_.tracker(),
                             [&model, id] { model.applyAction(Action::complete(), id); });
}

} // namespace norvalle
