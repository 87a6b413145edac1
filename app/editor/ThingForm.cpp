// The thing form's frame: the column in its scroll area, the heading with the kind
// menu, the assistant's banner, the preview, the note, the buttons and the keys.
#include "app/editor/ThingForm.hpp"

#include "app/editor/DayPicker.hpp"
#include "app/editor/FormSecondaryText.hpp"
#include "app/editor/FormTexts.hpp"
#include "app/editor/MarkedLabel.hpp"
#include "app/editor/RoundedBox.hpp"
#include "app/editor/StepHeading.hpp"
#include "app/editor/TypesSheetHost.hpp"
#include "app/model/AppModel.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/DestructiveAlert.hpp"
#include "app/presentation/gui/Fonts.hpp"
#include "app/presentation/gui/Illustration.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ProminentButton.hpp"
#include "app/presentation/gui/QtText.hpp"
#include "app/presentation/gui/SuggestionNote.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace norvalle {
namespace {

// The side of a ready-made thing's picture in its note.
constexpr int pictureSide = 36;

} // namespace

// Opens the state, builds the controls from its answers, and then lets refresh() bring them in
// line. The state has to come first because the builders below already read from it, for instance
// the note's text and whether the thing is new.
ThingForm::ThingForm(AppModel& model, const ViewEnvironment& environment, const FormRules& rules,
                     ThingFormState::Origin origin, std::optional<ProposedAnswers> proposed,
                     Actions actions, QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment), actions_(std::move(actions)),
      state_(std::make_unique<ThingFormState>(model, *environment.texts, rules, std::move(origin),
                                              std::move(proposed))) {
    state_->open();
    // The types sheet writes the kind it made, or "other" for one it removed, back here.
    typesHost_ = new TypesSheetHost(
        model_, environment_, *this,
        {[this] { return state_->answers().category; },
         [this](std::string id) { state_->edit([&](FormAnswers& a) { a.category = id; }); }});
    // Every control inherits the body text at the chosen size.
    followFont(*this, environment_, TextStyle::body);

    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(18);
    auto* scroll = new QScrollArea(this);
    scroll_ = scroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A column wider than a narrow form scrolls rather than being cut.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* questions = new QWidget(scroll);
    questions->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(questions);
    column->setContentsMargins(4, 0, 4, 0);
    column->setSpacing(18);
    // The order of these calls is the order on screen. Steps that don't apply are built all the
    // same and hidden by refresh(), so their controls exist whenever it runs.
    column->addWidget(makeHeading());
    column->addWidget(makeBanner());
    // The holder keeps the note's place in the column, since the note inside it is deleted and
    // made anew when its content changes.
    catalogNoteHolder_ = new QWidget(questions);
    auto* holder = new QVBoxLayout(catalogNoteHolder_);
    holder->setContentsMargins(0, 0, 0, 0);
    column->addWidget(catalogNoteHolder_);
    makeWhat(column);
    makeWho(column);
    makeRecurs(column);
    makeOften(column);
    makeAppointment(column);
    makeWait(column);
    makeDate(column);
    preview_ = new RoundedBox(environment_, ColorTokens::cream, 10, questions);
    column->addWidget(preview_);
    outOfRange_ = PlainLabel::wrapped(environment_.text("add.dateOutOfRange"), questions);
    followTextColor(*outOfRange_, environment_,
                    [](const ViewEnvironment& env) { return env.color(ColorTokens::coralText); });
    column->addWidget(outOfRange_);
    column->addWidget(makeNote());
    column->addStretch(1);
    scroll->setWidget(questions);
    outer->addWidget(scroll, 1);
    // The buttons sit outside the scroll area, so they stay in view however long the questions
    // grow.
    buttons_ = makeButtons();
    outer->addWidget(buttons_);

    // refresh() touches the steps, the banner, the preview and the save button, so changes are
    // listened to only once all of these are made.
    state_->onChange([this] { refresh(); });
    // The people, the thing's entry and today may change while the form is open.
    auto* modelChanges = new CoalescedRefresh(*this, [this] { refresh(); });
    modelChanges->follow(model_, &AppModel::stateChanged);
    modelChanges->follow(model_, &AppModel::todayOverrideChanged);
    refresh();
    moveFocus(state_->focusTarget());
}

// The unique_ptr to ThingFormState needs the complete type at the point where the destructor is
// defined.
ThingForm::~ThingForm() = default;

// Adds up the height at which the questions need no scrolling. With margins of 20 above and below,
// a column of 500, a spacing of 18 and buttons of 30 this gives 20 + 500 + 18 + 30 + 20 = 588. The
// spacing counts once because the outer layout holds two items; a third one has to be added here
// too.
int ThingForm::unscrolledHeight(int width) const {
    const QMargins margins = layout()->contentsMargins();
    const QWidget* column = scroll_->widget();
    const int inner = width - margins.left() - margins.right();
    // Wrapped text grows taller as it gets narrower, so a column whose height depends on its width
    // is asked for the width left inside the margins.
    const int columnHeight =
        column->hasHeightForWidth() ? column->heightForWidth(inner) : column->sizeHint().height();
    return margins.top() + columnHeight + layout()->spacing() + buttons_->sizeHint().height() +
           margins.bottom();
}

// Enters the heading in both maps: refresh() uses steps_ to show or hide the question and
// headings_ to set its guess mark. The question is a phrase key, not the text itself.
StepHeading* ThingForm::addStep(QVBoxLayout* column, FormStep step, const char* question) {
    auto* heading = new StepHeading(environment_, environment_.text(question), this);
    column->addWidget(heading);
    steps_[step] = heading;
    headings_[step] = heading;
    return heading;
}

// Builds the note question without addStep() because the heading is returned for the caller to
// place. It is still entered in both maps, but refresh() leaves its visibility alone.
QWidget* ThingForm::makeNote() {
    auto* heading = new StepHeading(environment_, environment_.text("add.noteQuestion"), this);
    note_ = new QPlainTextEdit(heading);
    note_->setTabChangesFocus(true);
    note_->setAccessibleName(environment_.text("add.noteQuestion"));
    followFont(*note_, environment_, TextStyle::body);
    followLook(*note_, environment_,
               [this] { note_->setFixedHeight(int(environment_.type().scaled(72))); });
    // The stored text goes in before textChanged is connected, so filling the field does not count
    // as an edit.
    note_->setPlainText(qString(state_->answers().noteText));
    // The raw text keeps no-break spaces as typed; a paragraph ends in a line break.
    connect(note_, &QPlainTextEdit::textChanged, this, [this] {
        QString raw = note_->document()->toRawText();
        raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        // Shift+Return puts a line separator into the document; it is stored as an ordinary line
        // break as well.
        raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
        state_->edit([&](FormAnswers& a) { a.noteText = raw.toStdString(); });
    });
    heading->content()->addWidget(note_);
    for (const char* key : {"add.notePlaceholder", "add.noteHelp"}) {
        auto* help = PlainLabel::wrapped(environment_.text(key), heading);
        followFont(*help, environment_, TextStyle::callout);
        followTextColor(*help, environment_, formSecondaryText);
        heading->content()->addWidget(help);
    }
    headings_[FormStep::note] = heading;
    steps_[FormStep::note] = heading;
    return heading;
}

// A new thing gets a way back to the picker, an existing one gets delete and share instead. The
// stretch then pushes cancel and save to the far end. The row depends on isNew() as it stands when
// the form is built, and refresh() does not rebuild it.
QWidget* ThingForm::makeButtons() {
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](const QString& text) {
        auto* made = new QPushButton(plainMenuText(text), row);
        // Return reaches the form, which saves only through the save button's rule.
        made->setAutoDefault(false);
        line->addWidget(made);
        return made;
    };
    if (state_->isNew()) {
        QPushButton* back = button(environment_.text("add.back"));
        if (environment_.symbols)
            back->setIcon(QPixmap::fromImage(environment_.symbols->image(
                "chevron.left", environment_.color(ColorTokens::petrol), 14, devicePixelRatioF())));
        connect(back, &QPushButton::clicked, this, [this] {
            if (actions_.onBack)
                actions_.onBack();
        });
    } else {
        QPushButton* remove = button(environment_.text("edit.delete"));
        // The palette is set again on each change of look, because the colour is stored in it as a
        // fixed value.
        followLook(*remove, environment_, [this, remove] {
            QPalette palette = remove->palette();
            palette.setColor(QPalette::ButtonText, environment_.color(ColorTokens::coralText));
            remove->setPalette(palette);
        });
        connect(remove, &QPushButton::clicked, this, [this] { askDelete(); });
        connect(button(environment_.text("share.menu")), &QPushButton::clicked, this,
                [this] { state_->share(); });
    }
    line->addStretch(1);
    cancel_ = button(environment_.text("add.cancel"));
    connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });
    save_ = button(environment_.text(state_->isNew() ? "add.save" : "edit.save"));
    makeProminent(*save_, environment_);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    return row;
}

// Brings the controls in line with the state after an edit or a change in the model. The draft is
// worked out once, so that the steps, the preview and the range check all judge the same answers.
// Controls are set with their signals blocked where setting them could otherwise come back as an
// edit and start another refresh.
void ThingForm::refresh() {
    const ThingDraft draft = state_->draft();
    const std::vector<FormStep> asked = state_->steps(draft);
    // A step is shown when the draft asks for it; the note question is left out of this and stays
    // as it is.
    for (const auto& [step, widget] : steps_) {
        if (step != FormStep::note)
            widget->setVisible(std::find(asked.begin(), asked.end(), step) != asked.end());
    }
    refreshHeading();
    banner_->setVisible(state_->isAssisted());
    if (state_->isAssisted()) {
        const AssistTitle line = assistTitle(*state_, bool(actions_.ownInstead));
        assistLine_->setText(qString(line.text));
        const QString meaning = line.warns ? environment_.text("add.assistGuess") : QString();
        assistLine_->setAccessibleDescription(meaning);
        assistLine_->setToolTip(meaning);
        // The factor of 0.8 matches StepHeading::showMark(), so the banner's mark has the same
        // proportion to its text as those of the questions.
        assistLine_->setMark(
            line.warns ? guessMark(environment_, QFontMetricsF(assistLine_->font()).height() * 0.8,
                                   devicePixelRatioF())
                       : QPixmap());
    }
    refreshCatalogNote();

    const FormAnswers& a = state_->answers();
    // setText() moves the cursor to the end, so writing back an unchanged title would disturb
    // someone typing in the middle of it.
    if (title_->text() != qString(a.title)) {
        const QSignalBlocker blocker(title_);
        title_->setText(qString(a.title));
    }
    headings_[FormStep::what]->setGuess(state_->titleIsGuess());
    refreshPeople();
    {
        // Blocking the groups keeps setChecked() from being reported as the user's answer. Id 1
        // stands for a thing that recurs, or for an appointment, and id 0 for the other choice.
        const QSignalBlocker blocker(recurs_);
        recurs_->button(a.recurs ? 1 : 0)->setChecked(true);
        headings_[FormStep::recurs]->setGuess(state_->comesBackIsGuess());
        const QSignalBlocker modeBlocker(appointment_);
        appointment_->button(a.mode == Mode::appointment ? 1 : 0)->setChecked(true);
        headings_[FormStep::appointment]->setGuess(state_->modeIsGuess());
    }
    refreshOften();
    refreshWait();
    refreshDate();

    // Without a sentence the preview is hidden and keeps its old text, which is replaced before it
    // shows again.
    const auto sentence = state_->previewSentence(draft);
    preview_->setVisible(sentence.has_value());
    if (sentence)
        preview_->setText(qString(*sentence));
    outOfRange_->setVisible(!ThingFormState::isWithinStoredRange(draft));
    save_->setEnabled(state_->canSave());
}

void ThingForm::setPictureFolder(std::filesystem::path resources) {
    pictures_ = std::move(resources);
    // Forgetting the content makes an existing note differ from the wanted one, so it is rebuilt
    // with pictures from the new folder. With no note there is nothing to rebuild, and the refresh
    // returns early.
    catalogNoteContent_.reset();
    refreshCatalogNote();
}

// The suggestion behind the thing, in its note: the ready-made thing's picture beside
// the text, else the open envelope. Made again only when the note changes, never while
// the user types.
void ThingForm::refreshCatalogNote() {
    std::optional<SuggestionNoteContent> wanted;
    if (const auto note = state_->catalogNote())
        wanted = SuggestionNoteContent{note->text, note->image};
    // The widget's presence is compared along with the content, so the early return needs both to
    // agree.
    if (wanted == catalogNoteContent_ && (catalogNote_ != nullptr) == wanted.has_value())
        return;
    // The wanted content is kept with its image name even when that picture turns out not to be
    // showable below. Storing the reduced version would make the next comparison fail and rebuild
    // the note at each refresh.
    catalogNoteContent_ = wanted;
    // Deleting the widget also takes it out of the holder's layout. The pointer is cleared at once
    // because the comparison above relies on it, and because no new note may follow.
    delete catalogNote_;
    catalogNote_ = nullptr;
    catalogNoteHolder_->setVisible(wanted.has_value());
    if (!wanted)
        return;
    // A picture that cannot be shown counts as none: the note never shows an empty frame.
    std::optional<std::string> image = wanted->image;
    if (image &&
        (pictures_.empty() || Illustration::image(pictures_, *image, pictureSide).isNull()))
        image.reset();
    catalogNote_ = new SuggestionNote(environment_, pictures_, qString(wanted->text), image,
                                      catalogNoteHolder_);
    catalogNoteHolder_->layout()->addWidget(catalogNote_);
}

// Without a field the focus stays where it is.
void ThingForm::moveFocus(std::optional<FormField> field) {
    if (!field)
        return;
    QWidget* target = nullptr;
    switch (*field) {
    case FormField::title:
        target = title_;
        break;
    case FormField::within:
        target = within_;
        break;
    case FormField::before:
        target = before_;
        break;
    case FormField::lastOn:
        target = lastOn_;
        break;
    case FormField::lastAgo:
        target = lastAgo_;
        break;
    case FormField::note:
        target = note_;
        break;
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void ThingForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The answers were filled when the form was made; showing it again changes nothing.
    if (!focusedOnce_) {
        // The constructor asked for this focus before the form was on screen; the first showing
        // asks again. The flag keeps later showings from taking the focus away from the field the
        // user was in.
        focusedOnce_ = true;
        moveFocus(state_->focusTarget());
    }
}

// Keys arrive here when the focused control has not accepted them, as a line edit does with
// Return. Return and Escape are accepted before acting, even if save() then refuses, so that an
// enclosing dialog does not also treat them as its own default or reject key.
void ThingForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The note keeps its Return for its own lines.
        if (note_->hasFocus())
            break;
        event->accept();
        save();
        return;
    case Qt::Key_Escape:
        event->accept();
        cancel();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

// Return reaches this without passing the save button, so its enabled state does not protect the
// call and the rule is checked again. onDone comes last: it may close the form, and nothing of the
// form is used after it.
void ThingForm::save() {
    if (!state_->canSave())
        return;
    state_->save();
    if (actions_.onDone)
        actions_.onDone();
}

// Ends the form through the same callback as save(), but without storing the answers.
void ThingForm::cancel() {
    if (actions_.onDone)
        actions_.onDone();
}

void ThingForm::askDelete() {
    DestructiveAlert alert;
    alert.title = qString(deleteConfirmTitle(*state_));
    alert.message = environment_.text("edit.deleteMessage");
    alert.cancel = environment_.text("add.cancel");
    alert.confirm = environment_.text("edit.delete");
    // The deletion waits in the callback handed to the alert, so opening the alert changes nothing
    // yet. As in save(), onDone is the last thing called.
    openDestructiveAlert(this, environment_, alert, [this] {
        state_->deleteThing();
        if (actions_.onDone)
            actions_.onDone();
    });
}

} // namespace norvalle
