// The model's selection, chosen thing and selected thing with their did-sets, the side
// panel's views, following a changed thing, and the pile's sections and focus.
#include "app/model/AppModel.hpp"
#include "app/services/NewUuid.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// Stores the value; true when it differs from the stored one, so that observers are told.
template <class T> bool storeValue(T& field, T value) {
    const bool differs = !(field == value);
    field = std::move(value);
    return differs;
}

bool isDoneSlot(const std::optional<Selection>& selection) {
    return selection && std::holds_alternative<Selection::Done>(selection->value);
}

} // namespace

// Selecting an item chooses its thing; an event's selection chooses none.
void AppModel::setSelection(std::optional<Selection> selection) {
    if (storeValue(selection_, std::move(selection)))
        emit selectionChanged();
    if (!selection_)
        return;
    std::optional<std::string> trackerId = trackerIdOf(*selection_);
    if (trackerId != chosenTrackerId_)
        setChosenTrackerId(std::move(trackerId));
}

// Choosing another thing drops a selection that belongs to no thing or to another.
void AppModel::setChosenTrackerId(std::optional<std::string> trackerId) {
    if (storeValue(chosenTrackerId_, std::move(trackerId)))
        emit chosenTrackerIdChanged();
    if (!chosenTrackerId_ || !selection_)
        return;
    const std::optional<std::string> selected = trackerIdOf(*selection_);
    if (!selected || selected != chosenTrackerId_)
        setSelection(std::nullopt);
}

// Opening another thing's detail closes the question open on the previous one.
void AppModel::setSelectedTrackerId(std::optional<std::string> trackerId) {
    const std::optional<std::string> previous = selectedTrackerId_;
    if (storeValue(selectedTrackerId_, std::move(trackerId)))
        emit selectedTrackerIdChanged();
    if (!selectedTrackerId_ || selectedTrackerId_ == previous)
        return;
    if (thingQuestion_)
        setThingQuestion(std::nullopt);
}

void AppModel::setChosenDoneItemId(std::optional<std::string> itemId) {
    if (storeValue(chosenDoneItemId_, std::move(itemId)))
        emit chosenDoneItemIdChanged();
}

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
    const bool showsDetail = selectedTrackerId_ && entry(selectedTrackerId_);
    const bool showsArticle = openedArticleId_ && openedArticle();
    return showsDetail || isAdding_ || eventSheet_ || showsArticle || contactSheet_ ||
           groupSheet_ || typesSheet_ || pendingMove_ || pendingPlace_ || pendingCompletion_ ||
           pendingReplan_ || pendingEventMove_;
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

std::vector<PanelView> AppModel::panelViews(const std::string& trackerId) const {
    const std::shared_ptr<const Listing> current = listing();
    return PanelViews::containing(trackerId, *current, PanelViews::doneItems(*current));
}

std::vector<PanelView> AppModel::elsewhereViews() const {
    if (!chosenTrackerId_)
        return {};
    return PanelViews::elsewhere(panelViews(*chosenTrackerId_), panelView_);
}

std::optional<PanelView> AppModel::panelViewForChosen() const {
    if (!chosenTrackerId_)
        return std::nullopt;
    return PanelViews::forChosen(panelViews(*chosenTrackerId_), panelView_, isDoneSlot(selection_));
}

std::optional<std::string> AppModel::currentDoneItemId() const {
    if (!chosenTrackerId_)
        return std::nullopt;
    std::optional<std::string> selectedDone;
    if (isDoneSlot(selection_))
        selectedDone = std::get<Selection::Done>(selection_->value).occurrenceId;
    return PanelViews::currentDoneItemId(*chosenTrackerId_, doneItems(), selectedDone,
                                         chosenDoneItemId_);
}

void AppModel::chooseDoneItem(const PanelViews::DoneItem& item) {
    setChosenTrackerId(item.entry.tracker.id);
    setChosenDoneItemId(item.id);
    if (doneSlot(item.id))
        setSelection(Selection{Selection::Done{item.id}});
    else if (isDoneSlot(selection_))
        setSelection(std::nullopt);
}

void AppModel::revealInPanel(const std::string& trackerId) {
    if (auto view = PanelViews::revealed(panelViews(trackerId), panelView_, isDoneSlot(selection_)))
        setPanelView(*view);
}

void AppModel::followChange(const std::string& trackerId, bool preferDone) {
    setChosenTrackerId(trackerId);
    const std::vector<PanelView> holding = panelViews(trackerId);
    if (preferDone && std::find(holding.begin(), holding.end(), PanelView::done) != holding.end())
        setPanelView(PanelView::done);
    else
        revealInPanel(trackerId);
    setFollowedChange(FollowedChange{trackerId, newUuid()});
}

bool AppModel::applyActionAndFollow(const Action& action, const std::string& trackerId) {
    if (!applyAction(action, trackerId))
        return false;
    if (selection_ && selection_->value == Selection{Selection::Booking{trackerId}}.value)
        setSelection(std::nullopt);
    setChosenTrackerId(trackerId);
    revealInPanel(trackerId);
    setFollowedChange(FollowedChange{trackerId, newUuid()});
    return true;
}

std::vector<PileSections::EstimatedGroup> AppModel::pileSections() const {
    return PileSections::sections(*listing(), services_.texts.phrases());
}

std::vector<Entry> AppModel::estimatedEntries() const {
    return PileSections::estimatedEntries(pileSections());
}

std::optional<std::string> AppModel::pileFocusTrackerId() const {
    const std::shared_ptr<const Listing> current = listing();
    std::vector<Entry> estimated;
    if (panelView_ == PanelView::estimated)
        estimated = PileSections::estimatedEntries(
            PileSections::sections(*current, services_.texts.phrases()));
    return PileSections::focus(panelView_, *current, estimated, chosenTrackerId_,
                               selection_.has_value());
}

} // namespace norvalle
