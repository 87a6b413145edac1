// The model's selection, chosen thing and selected thing with their did-sets, the side
// panel's views, following a changed thing, and the pile's sections and focus.
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/storage/ObservedValue.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// No selection at all counts as not done.
bool isDoneSlot(const std::optional<Selection>& selection) {
    return selection && std::holds_alternative<Selection::Done>(selection->value);
}

} // namespace

// A booking and a band carry their thing's id, while a done selection has just an occurrence id,
// which must be looked up through its slot. When no slot is found, or the selection is of another
// kind, there is no thing to name.
std::optional<std::string> AppModel::trackerIdOf(const Selection& selection) const {
    if (auto booking = std::get_if<Selection::Booking>(&selection.value))
        return booking->trackerId;
    if (auto band = std::get_if<Selection::Band>(&selection.value))
        return band->trackerId;
    if (auto done = std::get_if<Selection::Done>(&selection.value)) {
        if (auto slot = doneSlot(done->occurrenceId))
            return slot->trackerId;
    }
    return std::nullopt;
}

bool AppModel::hasOpenSheet() const {
    // A selected thing that is not listed (gone meanwhile), or an article the content no
    // longer has, shows no sheet.
    const bool showsDetail = session_->selectedTrackerId() && entry(session_->selectedTrackerId());
    const bool showsArticle = session_->openedArticleId() && openedArticle();
    return showsDetail || session_->isAdding() || session_->eventSheet() || showsArticle ||
           session_->contactSheet() || session_->groupSheet() || session_->typesSheet() ||
           session_->pendingMove() || session_->pendingPlace() || session_->pendingCompletion() ||
           session_->pendingReplan() || session_->pendingEventMove();
}

// The signals connected here mirror what hasOpenSheet reads. A condition added there needs its
// signal here too, or the window would not hear of the sheet opening or closing.
void AppModel::watchOpenSheet() {
    for (auto changed : {&AppSession::selectedTrackerIdChanged, &AppSession::isAddingChanged,
                         &AppSession::eventSheetChanged, &AppSession::openedArticleIdChanged,
                         &AppSession::contactSheetChanged, &AppSession::groupSheetChanged,
                         &AppSession::typesSheetChanged, &AppSession::pendingMoveChanged,
                         &AppSession::pendingPlaceChanged, &AppSession::pendingCompletionChanged,
                         &AppSession::pendingReplanChanged, &AppSession::pendingEventMoveChanged})
        connect(session_.get(), changed, this, &AppModel::tellHasOpenSheet);
    // The selected id can stay the same while its thing leaves the listing, which closes the sheet
    // without a session signal; hence the model's own signals as well.
    for (auto changed : {&AppModel::stateChanged, &AppModel::todayOverrideChanged})
        connect(this, changed, this, &AppModel::tellHasOpenSheet);
    connect(this, &AppModel::listingChanged, this, &AppModel::tellHasOpenSheet);
}

// The answer is worked out afresh whichever signal came, and goes to storeObserved together with
// the one last told.
void AppModel::tellHasOpenSheet() {
    storeObserved(*this, toldHasOpenSheet_, hasOpenSheet(), &AppModel::hasOpenSheetChanged);
}

std::string AppModel::panelViewTitle(PanelView view) const {
    return services_.texts.phrases().text(PanelViews::titleKey(view));
}

std::string AppModel::panelViewHint(PanelView view) const {
    return services_.texts.phrases().text(PanelViews::hintKey(view));
}

std::vector<PanelViews::DoneItem> AppModel::doneItems() const {
    return PanelViews::doneItems(*listing());
}

// One listing is held for both calls, so the done items and the views are told from the same state
// of things.
std::vector<PanelView> AppModel::panelViews(const std::string& trackerId) const {
    const std::shared_ptr<const Listing> current = listing();
    return PanelViews::containing(trackerId, *current, PanelViews::doneItems(*current));
}

std::vector<PanelView> AppModel::elsewhereViews() const {
    if (!session_->chosenTrackerId())
        return {};
    return PanelViews::elsewhere(panelViews(*session_->chosenTrackerId()), session_->panelView());
}

std::optional<PanelView> AppModel::panelViewForChosen() const {
    if (!session_->chosenTrackerId())
        return std::nullopt;
    return PanelViews::forChosen(panelViews(*session_->chosenTrackerId()), session_->panelView(),
                                 isDoneSlot(session_->selection()));
}

// A selected done slot and the done item chosen in the panel are passed on separately, since an
// item can be chosen without having a slot. The kind is checked first because std::get throws on
// any other kind of selection.
std::optional<std::string> AppModel::currentDoneItemId() const {
    if (!session_->chosenTrackerId())
        return std::nullopt;
    std::optional<std::string> selectedDone;
    if (isDoneSlot(session_->selection()))
        selectedDone = std::get<Selection::Done>(session_->selection()->value).occurrenceId;
    return PanelViews::currentDoneItemId(*session_->chosenTrackerId(), doneItems(), selectedDone,
                                         session_->chosenDoneItemId());
}

// An item with a slot on the agenda becomes the selection. One without a slot clears a done
// selection, which would point at another item, but leaves a selected booking or band alone.
void AppModel::chooseDoneItem(const PanelViews::DoneItem& item) {
    session_->setChosenTrackerId(item.entry.tracker().id);
    session_->setChosenDoneItemId(item.id);
    if (doneSlot(item.id))
        session_->setSelection(Selection{Selection::Done{item.id}});
    else if (isDoneSlot(session_->selection()))
        session_->setSelection(std::nullopt);
}

// The panel keeps its present view when PanelViews::revealed gives none.
void AppModel::revealInPanel(const std::string& trackerId) {
    if (auto view = PanelViews::revealed(panelViews(trackerId), session_->panelView(),
                                         isDoneSlot(session_->selection())))
        session_->setPanelView(*view);
}

// Call this after the change is applied, because the views are read from the listing as it then
// stands. preferDone is a wish: the done view opens if the thing is in it, and otherwise the thing
// is revealed as after any other change.
void AppModel::followChange(const std::string& trackerId, bool preferDone) {
    session_->setChosenTrackerId(trackerId);
    const std::vector<PanelView> holding = panelViews(trackerId);
    if (preferDone && std::find(holding.begin(), holding.end(), PanelView::done) != holding.end())
        session_->setPanelView(PanelView::done);
    else
        revealInPanel(trackerId);
    session_->markFollowed(trackerId);
}

// A refused action returns before the selection, the chosen thing or the panel is touched. Unlike
// followChange, this has no preference for the done view.
bool AppModel::applyActionAndFollow(const Action& action, const std::string& trackerId) {
    if (!applyAction(action, trackerId))
        return false;
    // Just this thing's own booking is deselected: with trackerId "a", a selected booking of "a"
    // is cleared, while a booking of "b" or a done slot stays selected.
    if (session_->selection() &&
        session_->selection()->value == Selection{Selection::Booking{trackerId}}.value)
        session_->setSelection(std::nullopt);
    session_->setChosenTrackerId(trackerId);
    revealInPanel(trackerId);
    session_->markFollowed(trackerId);
    return true;
}

std::vector<PileSections::EstimatedGroup> AppModel::pileSections() const {
    return PileSections::sections(*listing(), services_.texts.phrases());
}

std::vector<Entry> AppModel::estimatedEntries() const {
    return PileSections::estimatedEntries(pileSections());
}

// The estimated entries are worked out just for the estimated view, and from the same listing that
// the focus is sought in; for other views the list passed on is empty.
std::optional<std::string> AppModel::pileFocusTrackerId() const {
    const std::shared_ptr<const Listing> current = listing();
    std::vector<Entry> estimated;
    if (session_->panelView() == PanelView::estimated)
        estimated = PileSections::estimatedEntries(
            PileSections::sections(*current, services_.texts.phrases()));
    return PileSections::focus(session_->panelView(), *current, estimated,
                               session_->chosenTrackerId(), session_->selection().has_value());
}

} // namespace norvalle
