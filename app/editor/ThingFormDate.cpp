// The thing form's date question: the due date by one of its ways, the season, the
// last time, or the day until which the thing is valid.
#include "app/editor/DateTypingNote.hpp"
#include "app/editor/DayPicker.hpp"
#include "app/editor/FormSecondaryText.hpp"
#include "app/editor/FormTexts.hpp"
#include "app/editor/PetrolRadio.hpp"
#include "app/editor/StepHeading.hpp"
#include "app/editor/ThingForm.hpp"
#include "app/model/AppModel.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/QtLocale.hpp"
#include "app/presentation/gui/QtText.hpp"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace norvalle {
namespace {

// Adds one item per span in the order of `spans`, so a row's index is also the span's index in
// that list. The handlers in makeDate turn a chosen row back into a span this way, so the menu
// must not be sorted or given other rows.
QComboBox* spanMenu(const ViewEnvironment& environment, const std::vector<DateDuration>& spans,
                    QWidget* parent) {
    auto* menu = new QComboBox(parent);
    for (std::size_t index = 0; index < spans.size(); ++index)
        menu->addItem(qString(spanText(environment.phrases(), spans[index])), int(index));
    return menu;
}

// Finds the row by comparing spans: an answer equal to the second choice makes row 1 current. An
// answer that is not among the choices gives -1, which leaves the menu with no current item
// instead of a wrong one; the answer itself is not touched.
void showSpan(QComboBox* menu, const std::vector<DateDuration>& spans, const DateDuration& span) {
    const auto found = std::find(spans.begin(), spans.end(), span);
    const int index = found == spans.end() ? -1 : int(found - spans.begin());
    // Sets the row only when it differs, and with the menu's signals blocked, so that showing the
    // state is not reported as a change of the menu.
    if (menu->currentIndex() != index) {
        const QSignalBlocker blocker(menu);
        menu->setCurrentIndex(index);
    }
}

} // namespace

void ThingForm::makeDate(QVBoxLayout* column) {
    auto* step = new QWidget(this);
    auto* faces = new QVBoxLayout(step);
    faces->setContentsMargins(0, 0, 0, 0);
    column->addWidget(step);
    // The step is the container of all four faces, while headings_ gets the due-date heading
    // alone. Both are needed: step() and heading() look up with at(), which throws for a missing
    // key.
    steps_[FormStep::date] = step;
    const FormRules& rules = state_->rules();
    const QLocale locale = toQLocale(environment_.phrases().locale());

    // The due date, by one of its ways.
    auto* due = new StepHeading(environment_, environment_.text("add.dueQuestion"), step);
    dueFace_ = due;
    headings_[FormStep::date] = due;
    ways_ = new QButtonGroup(due);
    within_ = spanMenu(environment_, rules.within.choices, due);
    before_ = new DayPicker(locale, due);
    lastOn_ = new DayPicker(locale, due);
    lastAgo_ = spanMenu(environment_, rules.lastAgo.choices, due);
    // The table copies the control pointers as they are now, so the four controls must be made
    // before it. The asap row has none: it is a radio button alone and gets no entry in
    // wayControls_.
    const struct {
        FormWay way;
        const char* title;
        QWidget* control;
    } rows[] = {
        {FormWay::within, "add.whenWithin", within_},
        {FormWay::before, "add.whenBefore", before_},
        {FormWay::lastOn, "add.whenLastOn", lastOn_},
        {FormWay::lastAgo, "add.whenLastAgo", lastAgo_},
        {FormWay::asap, "add.whenAsap", nullptr},
    };
    for (const auto& row : rows) {
        auto* line = new QWidget(due);
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        auto* radio = makePetrolRadio(environment_, environment_.text(row.title), line);
        // The button's id is the number of its way. The click handler below and refreshDate both
        // convert between the two, so a way without a button here could not be shown as chosen.
        ways_->addButton(radio, int(row.way));
        layout->addWidget(radio);
        if (row.control) {
            row.control->setParent(line);
            row.control->setAccessibleName(environment_.text(row.title));
            layout->addWidget(row.control);
            wayControls_[row.way] = row.control;
            // Picks out the rows whose control is a day picker, before and lastOn; for the span
            // menus the cast gives null and no note is added.
            if (auto* picker = dynamic_cast<DayPicker*>(row.control))
                layout->addWidget(new DateTypingNote(*picker, picker->typing(), environment_, line),
                                  1);
        }
        layout->addStretch(1);
        due->content()->addWidget(line);
        wayRows_[row.way] = line;
    }
    // A click by the user sends idClicked, setChecked does not, so refreshDate can check a button
    // without writing the answer again.
    connect(ways_, &QButtonGroup::idClicked, this, [this](int id) {
        const auto way = FormWay(id);
        state_->edit([&](FormAnswers& a) { a.way = way; });
        // Indexed by the button id, so the order must be that of the FormWay values. The last
        // entry is for asap, which has no field to focus.
        static constexpr std::optional<FormField> fields[] = {FormField::within, FormField::before,
                                                              FormField::lastOn, FormField::lastAgo,
                                                              std::nullopt};
        // Comes after the edit because refreshDate enables just the chosen way's control, and Qt
        // gives no focus to a disabled widget.
        moveFocus(fields[id]);
    });
    connect(within_, &QComboBox::activated, this, [this](int index) {
        state_->edit(
            [&](FormAnswers& a) { a.within = state_->rules().within.choices[std::size_t(index)]; });
    });
    connect(lastAgo_, &QComboBox::activated, this, [this](int index) {
        state_->edit([&](FormAnswers& a) {
            a.lastAgo = state_->rules().lastAgo.choices[std::size_t(index)];
        });
    });
    connect(before_, &QDateEdit::dateChanged, this,
            [this] { state_->edit([&](FormAnswers& a) { a.before = before_->day(); }); });
    connect(lastOn_, &QDateEdit::dateChanged, this,
            [this] { state_->edit([&](FormAnswers& a) { a.lastOn = lastOn_->day(); }); });
    faces->addWidget(due);

    season_ = PlainLabel::wrapped({}, step);
    followTextColor(*season_, environment_, formSecondaryText);
    faces->addWidget(season_);

    // Builds a face with one day picker, its typing note and a help line. The picker is handed out
    // by reference because its parent, the face, exists only in here; the members are therefore
    // set by the two calls below, and the connections to them must follow.
    const auto helped = [&](const char* question, DayPicker*& picker, const QString& help) {
        auto* face = new StepHeading(environment_, environment_.text(question), step);
        picker = new DayPicker(locale, face);
        picker->setAccessibleName(environment_.text(question));
        face->content()->addWidget(picker, 0, Qt::AlignLeft);
        face->content()->addWidget(
            new DateTypingNote(*picker, picker->typing(), environment_, face));
        auto* helpLabel = PlainLabel::wrapped(help, face);
        followFont(*helpLabel, environment_, TextStyle::callout);
        followTextColor(*helpLabel, environment_, formSecondaryText);
        face->content()->addWidget(helpLabel);
        faces->addWidget(face);
        return face;
    };
    lastTimeFace_ = helped("edit.lastTimeQuestion", lastTime_,
                           qString(environment_.phrases().sentence(
                               "edit.lastTimeHelp", {environment_.phrases().text("action.done")})));
    validFace_ = helped("add.validUntil", validUntil_, environment_.text("add.dueDateHelp"));
    // Writes the same answer as the lastOn_ picker of the due-date face: both ask for the last
    // time, and the kind of question decides which of them is on screen.
    connect(lastTime_, &QDateEdit::dateChanged, this,
            [this] { state_->edit([&](FormAnswers& a) { a.lastOn = lastTime_->day(); }); });
    connect(validUntil_, &QDateEdit::dateChanged, this,
            [this] { state_->edit([&](FormAnswers& a) { a.validUntil = validUntil_->day(); }); });
}

// Shows the face that matches the kind of question and then fills in that face alone, so the
// hidden ones may hold old values until their turn comes. With the kind none, all four are hidden.
void ThingForm::refreshDate() {
    const DateQuestion question = state_->dateQuestion();
    const FormAnswers& a = state_->answers();
    const CalendarDate today = model_.today();
    dueFace_->setVisible(question.kind == DateQuestion::Kind::when);
    season_->setVisible(question.kind == DateQuestion::Kind::season);
    lastTimeFace_->setVisible(question.kind == DateQuestion::Kind::lastTime);
    validFace_->setVisible(question.kind == DateQuestion::Kind::validity);
    switch (question.kind) {
    case DateQuestion::Kind::when: {
        const bool comesBack = question.comesBack;
        // The two ways that count from a last time are offered just for a thing that comes back;
        // within, before and asap stay.
        wayRows_[FormWay::lastOn]->setVisible(comesBack);
        wayRows_[FormWay::lastAgo]->setVisible(comesBack);
        {
            const QSignalBlocker blocker(ways_);
            ways_->button(int(a.way))->setChecked(true);
        }
        // With the way before, before_ is enabled and the other three controls are disabled; with
        // asap, all four are.
        for (const auto& [way, control] : wayControls_)
            control->setEnabled(way == a.way);
        showSpan(within_, state_->rules().within.choices, a.within);
        showSpan(lastAgo_, state_->rules().lastAgo.choices, a.lastAgo);
        // A new thing's day is bounded by today. An existing thing may already be overdue, so it
        // gets no bound and its past day can still be shown.
        before_->show(a.before, state_->isNew() ? std::optional(today) : std::nullopt,
                      std::nullopt);
        lastOn_->show(a.lastOn, std::nullopt, today);
        headings_[FormStep::date]->setGuess(state_->dateIsGuess());
        break;
    }
    case DateQuestion::Kind::season:
        season_->setText(qString(seasonText(*environment_.texts, question.start, question.end)));
        break;
    case DateQuestion::Kind::lastTime:
        lastTime_->show(a.lastOn, std::nullopt, today);
        break;
    case DateQuestion::Kind::validity:
        validUntil_->show(a.validUntil, std::nullopt, std::nullopt);
        break;
    case DateQuestion::Kind::none:
        break;
    }
}

} // namespace norvalle
