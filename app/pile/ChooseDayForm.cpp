// The choose-a-day form of a thing's sheet.
#include "app/pile/ChooseDayForm.hpp"

#include "app/agenda/DropConfirmations.hpp"
#include "app/agenda/GridBlocks.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/pile/DayChoice.hpp"
#include "app/pile/DayHours.hpp"
#include "app/pile/WeekStrip.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace norvalle {

namespace {

// Height at the unscaled text size; the constructor passes it through the environment's scaling.
constexpr double hoursMinimumHeight = 300;

// Makes the hint row. The text gets its font before the symbol is made, because the symbol's side
// is measured from that font, here and again at each change of look.
QWidget* makeHint(const ViewEnvironment& environment, QWidget* parent) {
    auto* hint = new QWidget(parent);
    auto* row = new QHBoxLayout(hint);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* text = PlainLabel::wrapped(environment.text("card.chooseDayHint"), hint);
    followFont(*text, environment, TextStyle::callout);
    followTextColor(*text, environment, secondaryTextColor);
    auto* symbol = new SymbolLabel(environment, "info.circle", secondaryTextColor(environment),
                                   symbolSideFor(text->font()), hint);
    whenLookChanges(*symbol, environment, [symbol, text, environment] {
        symbol->draw(secondaryTextColor(environment), symbolSideFor(text->font()));
    });
    row->addWidget(symbol, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    return hint;
}

} // namespace

// Members are initialised in the order of their declaration, so environment_ has to be declared
// before strip_, hours_ and cancel_, which are built from it. The strip reports a day to choose()
// and the hours report a time to pick().
ChooseDayForm::ChooseDayForm(AppModel& model, const ViewEnvironment& environment, Entry entry,
                             std::function<void()> close, QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment), entry_(std::move(entry)),
      close_(std::move(close)), strip_(new WeekStrip(
                                    environment_, [this](CalendarDate day) { choose(day); }, this)),
      hours_(new DayHours(
          environment_, [this](WallTime time) { pick(time); }, this)),
      scroll_(new QScrollArea(this)),
      cancel_(new QPushButton(plainMenuText(environment_.text("book.cancel")), this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* title = PlainLabel::wrapped(environment_.text("card.chooseDayTitle"), this);
    followFont(*title, environment_, TextStyle::headline);
    column->addWidget(title);
    column->addWidget(strip_);
    column->addWidget(makeHint(environment_, this));
    scroll_->setWidget(hours_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Room for a few hours at every text size; the sheet grows no further by itself.
    followLook(*scroll_, environment_, [this] {
        scroll_->setMinimumHeight(int(environment_.type().scaled(hoursMinimumHeight)));
    });
    column->addWidget(scroll_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_->setAutoDefault(false);
    buttons->addWidget(cancel_);
    column->addLayout(buttons);
    connect(cancel_, &QPushButton::clicked, this, [this] { close_(); });
    // Escape clicks the cancel button, so key and button share one way out. It works while the
    // focus is anywhere inside the form.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, cancel_, &QPushButton::click);

    // Each of these signals can change which days are open, which hours are free or what the grid
    // shows, and all lead to the same refresh(). The direct call at the end gives the strip and
    // the hours their first content.
    auto* refreshes = new CoalescedRefresh(*this, [this] { refresh(); });
    refreshes->follow(model_, &AppModel::stateChanged);
    refreshes->follow(model_, &AppModel::todayOverrideChanged);
    refreshes->follow(model_, &AppModel::passingRevisionChanged);
    refreshes->follow(model_, &AppModel::visibleEventsChanged);
    refreshes->follow(model_, &AppModel::weeklyAgendaChanged);
    refreshes->follow(model_, &AppModel::agendaChanged);
    refresh();
}

// Until the user chooses a day, the default is worked out anew at each call and may move with the
// model. A chosen day stays. refresh() follows the same rule, and the two must agree, or pick()
// would use another day than the one on screen.
CalendarDate ChooseDayForm::shownDay() const {
    return chosenDay_ ? *chosenDay_ : DayChoice(model_, entry_).defaultDay();
}

// Takes the thing's current entry from the model first, since DayChoice judges the days by it. If
// the model no longer has the thing, the last known entry stays in use.
void ChooseDayForm::refresh() {
    if (std::optional<Entry> current = model_.entry(entry_.tracker().id))
        entry_ = std::move(*current);
    const DayChoice choice(model_, entry_);
    const CalendarDate day = chosenDay_ ? *chosenDay_ : choice.defaultDay();
    // The two lambdas refer to the local choice, so they are valid only until refresh() returns.
    strip_->setWeek(
        day, model_.today(), [&choice](CalendarDate d) { return choice.isOpen(d); },
        [&choice](CalendarDate d) { return choice.hasMark(d); });
    // The free hours are computed from the blocks before the blocks are moved into the call below.
    std::vector<GridBlock> blocks = gridBlocks(model_, day);
    DayChoice::Hours free = choice.freeHours(day, blocks);
    hours_->setHours(
        {choice.listedHours(day), std::move(free), std::move(blocks), entry_.tracker().category});
}

void ChooseDayForm::choose(CalendarDate day) {
    chosenDay_ = day;
    refresh();
}

// Drops the thing on the shown day at the picked time. Nothing to change counts as success and
// closes the form too; a refusal only beeps, leaving the form open for another pick.
void ChooseDayForm::pick(WallTime time) {
    switch (model_.dropThing(entry_.tracker().id, shownDay(), time)) {
    case DropResult::unchanged:
    case DropResult::applied:
        finish();
        return;
    case DropResult::asking:
        takeQuestion();
        return;
    case DropResult::refused:
        model_.beep();
        return;
    }
}

// Takes the pending question out of the session, so that this form is the one to ask it. All three
// kinds are copied, empty ones included, which also clears anything left from an earlier pick.
void ChooseDayForm::takeQuestion() {
    AppSession& session = model_.session();
    place_ = session.pendingPlace();
    move_ = session.pendingMove();
    completion_ = session.pendingCompletion();
    session.setPendingPlace(std::nullopt);
    session.setPendingMove(std::nullopt);
    session.setPendingCompletion(std::nullopt);
    // Asked on the next turn, once the pick that made it has returned; by then the form
    // may hold it no longer.
    QTimer::singleShot(0, this, [this] { askQuestion(); });
}

// Opens at most one confirmation: none while another is still open, otherwise the first kind
// present in the order place, move, completion. The callbacks hold the form through a QPointer and
// check it, because confirming runs finish(), whose close_ may destroy the form before a later
// callback comes.
void ChooseDayForm::askQuestion() {
    if (question_)
        return;
    const QPointer<ChooseDayForm> form(this);
    auto confirmed = [form] {
        if (form)
            form->finish();
    };
    if (place_) {
        question_ = openPlaceConfirmation(*this, model_, environment_, *place_, confirmed, [form] {
            if (form)
                form->place_.reset();
        });
    } else if (move_) {
        question_ = openMoveConfirmation(*this, model_, environment_, *move_, confirmed, [form] {
            if (form)
                form->move_.reset();
        });
    } else if (completion_) {
        question_ = openCompletionConfirmation(*this, model_, environment_, *completion_, confirmed,
                                               [form] {
                                                   if (form)
                                                       form->completion_.reset();
                                               });
    }
}

// Reached by a completed pick only; cancelling calls close_ directly and leaves the model's flag
// alone. close_ comes last because the form may be gone after it, so no member may be used past
// that call.
void ChooseDayForm::finish() {
    model_.setHasChosenDay(true);
    close_();
}

} // namespace norvalle
