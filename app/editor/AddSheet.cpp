/*
 * Shows a sheet with two faces, a picker and a form, and lets state_ decide which one is visible.
 * Picks, typed text and requests waiting in the session change state_ first; refreshFace then
 * shows the matching face and opens a new form only when the form's identity changed. Where an
 * assistant is offered, a submitted sentence is read first, and its answers wait in proposed_
 * until openForm hands them to the form. Actions that replace the form are queued, because the
 * form is still running when it calls them.
 */
#include "app/editor/AddSheet.hpp"

#include "app/editor/AssistantAnswers.hpp"
#include "app/editor/ElidedLine.hpp"
#include "app/editor/KindFilters.hpp"
#include "app/editor/TrackerTemplate.hpp"
#include "app/editor/assistant/ReadingContextGathering.hpp"
#include "app/editor/assistant/ReadingQuestions.hpp"
#include "app/editor/assistant/ThingReader.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "core/text/UnicodeText.hpp"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace norvalle {

AddSheet::AddSheet(AppModel& model, const ViewEnvironment& environment, Parts parts,
                   QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment), parts_(std::move(parts)) {
    width_ = widthFor(environment_.type(), screen()->availableGeometry().width());
    setFixedWidth(width_);
    catalog_ = std::make_unique<PickerCatalog>(model_.content().catalog, pickerKinds());
    canAssist_ = parts_.assistant.isOffered();
    // The reader exists only with an assistant, which is why isReading, hideEvent and back test it
    // first. As a child of the sheet it is deleted with it.
    if (canAssist_)
        reader_ = new ThingReader(parts_.assistant.model, parts_.clock, this);

    auto* outer = new QVBoxLayout(this);
    // The picker's scrolling column reaches both edges: each face keeps its side margins.
    outer->setContentsMargins(0, margin, 0, margin);
    // The sheet tells its least height itself: a short one scrolls the picker as a whole.
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    faces_ = new QVBoxLayout;
    faces_->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(faces_);
    picker_ = makePicker();
    faces_->addWidget(picker_);
    formFace_ = new QWidget(this);
    auto* formColumn = new QVBoxLayout(formFace_);
    formColumn->setContentsMargins(margin, 0, margin, 0);
    faces_->addWidget(formFace_);
    // A sheet is a window of its own: it takes the look's palette itself.
    setAutoFillBackground(true);
    followLook(*this, environment_, [this] { applyLook(*this, environment_); });

    // Comes after both faces and the reader are made, because a pending text is submitted at once.
    // The refreshes then show what the requests changed in the state alone.
    takePendingRequests();
    refreshGroups();
    refreshFace();
}

AddSheet::~AddSheet() = default;

int AddSheet::widthFor(const TypeScale& type, int screenWidth) {
    const int grown = static_cast<int>(std::lround(type.scaled(sheetWidth)));
    // The screen limits the growth but never takes the sheet below its base width. If sheetWidth
    // were 400 and margin 20, a scaled width of 600 on a screen of 500 would give 460.
    return std::max(sheetWidth, std::min(grown, screenWidth - 2 * margin));
}

bool AddSheet::isReading() const {
    return reader_ && reader_->isReading();
}

std::vector<PickerKind> AddSheet::pickerKinds() const {
    std::vector<PickerKind> kinds;
    for (const std::string& id : environment_.styles->allIds())
        kinds.push_back({id, environment_.styles->style(id).name});
    return kinds;
}

// The pointer leads into the model's catalogue, so use it at once and do not keep it. Null means
// the catalogue has no such id.
const CatalogEntry* AddSheet::entry(const std::string& id) const {
    for (const CatalogEntry& entry : model_.content().catalog)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

void AddSheet::takePendingRequests() {
    AppSession& session = model_.session();
    if (const std::optional<std::string> suggestionId = session.pendingSuggestionId()) {
        if (const CatalogEntry* found = entry(*suggestionId))
            state_.choose(*found);
        // Cleared even when the catalogue has no such entry, so the request is not tried again.
        session.setPendingSuggestionId(std::nullopt);
    }
    // The value itself is the form's to take.
    if (session.pendingCustomRecurs())
        state_.chooseOwn();
    if (const std::optional<std::string> text = session.pendingAddText()) {
        // Cleared before the submit, so the text is taken only once. submit works on the state's
        // query, which must hold the new text by then.
        session.setPendingAddText(std::nullopt);
        search_->setText(QString::fromStdString(*text));
        submit();
    }
}

void AddSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a minimised window
    // returns; the focus then stays where it was.
    if (!event->spontaneous() && picker_->isVisible())
        search_->setFocus(Qt::OtherFocusReason);
}

void AddSheet::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A sheet that went away hears nothing more of its reading.
    if (!event->spontaneous() && reader_)
        reader_->cancel();
}

void AddSheet::setQuery(const QString& text) {
    state_.setQuery(text.toStdString());
    refreshSentenceRow();
    refreshGroups();
}

void AddSheet::toggleChip(const std::optional<std::string>& kindId) {
    state_.toggleChip(kindId);
    // The chips are set from the state, which decides what a toggle does to the other filters.
    chips_->setSelection(state_.filters());
    refreshGroups();
}

void AddSheet::choose(const std::string& entryId) {
    if (const CatalogEntry* found = entry(entryId)) {
        state_.choose(*found);
        refreshFace();
    }
}

// A submit during a reading is ignored, so a second one cannot start over the first. A blank
// query, or a sheet without an assistant, goes straight to the form for a thing of one's own.
void AddSheet::submit() {
    if (isReading())
        return;
    const std::string text = text::trimmedWhitespace(state_.query());
    if (canAssist_ && !text.empty()) {
        startReading(text);
        return;
    }
    state_.chooseOwn();
    refreshFace();
}

void AddSheet::startReading(const std::string& sentence) {
    ThingAssistant::ReadingContext context =
        ThingAssistant::gatherReadingContext(model_, *environment_.styles, environment_.phrases());
    ThingAssistant::ReadingInput input = ThingAssistant::readingInput(
        *parts_.assistant.file, context, sentence, *parts_.assistant.recogniser,
        environment_.phrases().locale().language);
    // A failed reading leaves no trace but the reader's diagnostic line: the form opens as
    // without the assistant.
    reader_->read(std::move(input), [this, context](std::optional<ThingProposal> proposal) {
        // Must be set before readingEnded, which builds the form from it. The context is the copy
        // taken when the reading began, so the answers are matched against what the reader was
        // given.
        if (proposal)
            proposed_ = ThingAssistant::answersIfAny(
                ThingAssistant::proposedAnswers(*proposal, context, parts_.rules, model_.today()));
        readingEnded();
    });
    refreshSentenceRow();
}

// Reached with or without a proposal: the form opens either way, and only proposed_ differs.
void AddSheet::readingEnded() {
    state_.chooseOwn();
    refreshSentenceRow();
    refreshFace();
}

void AddSheet::back() {
    // The reading is cancelled first, so that its end does not open the form again. Dropping the
    // proposal keeps its answers out of the next form.
    if (reader_)
        reader_->cancel();
    proposed_.reset();
    state_.back();
    refreshSentenceRow();
    refreshFace();
    search_->setFocus(Qt::OtherFocusReason);
}

void AddSheet::refreshFace() {
    const bool showsForm = state_.showsForm();
    picker_->setVisible(!showsForm);
    formFace_->setVisible(showsForm);
    // Each face asks for its own height.
    updateGeometry();
    if (!showsForm) {
        // Going back to the picker discards the form and what was typed in it. Clearing the
        // identity lets the same choice open a fresh form later.
        delete form_;
        form_ = nullptr;
        shownFormIdentity_.clear();
        setWindowTitle(environment_.text("add.title"));
        return;
    }
    // An unchanged identity keeps the open form and its input.
    if (state_.formIdentity() != shownFormIdentity_)
        openForm();
}

ThingForm::Actions AddSheet::formActions() {
    ThingForm::Actions actions;
    actions.onDone = [this] { parts_.dismiss(); };
    // Queued: the form that calls it goes with the face it leaves.
    actions.onBack = [this] {
        QMetaObject::invokeMethod(
            this, [this] { back(); }, Qt::QueuedConnection);
    };
    const std::optional<std::string> suggestionId =
        proposed_ ? proposed_->suggestionId : std::nullopt;
    // The two actions mirror each other: a form for one's own thing offers the suggested entry,
    // and the form of a chosen entry offers the way back. Without a suggestion from a reading
    // there is neither.
    if (!state_.chosen() && suggestionId) {
        if (const CatalogEntry* offered = entry(*suggestionId)) {
            // The id is copied because the button may be pressed long after this pointer was
            // looked up.
            const std::string id = offered->id;
            actions.offer = ThingForm::Actions::Offer{offered->title, [this, id] {
                                                          QMetaObject::invokeMethod(
                                                              this, [this, id] { choose(id); },
                                                              Qt::QueuedConnection);
                                                      }};
        }
    }
    if (state_.chosen() && suggestionId)
        actions.ownInstead = [this] {
            // Queued because refreshFace may delete the very form that makes this call.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    state_.chooseOwnInstead();
                    refreshFace();
                },
                Qt::QueuedConnection);
        };
    return actions;
}

void AddSheet::openForm() {
    delete form_;
    // Stays empty for a thing of one's own; only a chosen catalogue entry gives the form a
    // template.
    std::optional<TrackerTemplate> base;
    if (state_.chosen())
        base = TrackerTemplate::fromEntry(*state_.chosen());
    form_ = new ThingForm(model_, environment_, parts_.rules,
                          ThingFormState::Origin::newThing(std::move(base), state_.initialTitle(),
                                                           state_.initialCategory(),
                                                           model_.session().addingFor()),
                          proposed_, formActions(), formFace_);
    form_->setPictureFolder(parts_.resources);
    // The sheet bears the form's heading while the form shows.
    setWindowTitle(form_->windowTitle());
    // The signal reports only later changes, so the first title had to be set by hand above.
    connect(form_, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    formFace_->layout()->addWidget(form_);
    form_->show();
    shownFormIdentity_ = state_.formIdentity();
}

} // namespace norvalle
