// The session's observed properties and their did-sets.
#include "app/model/session/AppSession.hpp"

#include "app/model/session/SessionHost.hpp"
#include "app/services/NewUuid.hpp"
#include "app/storage/ObservedValue.hpp"

namespace norvalle {

// Stores the session's view state through storeObserved and makes the follow-up writes that keep
// related properties in step. Those follow-ups go through the setters too, so their own signals
// and did-sets run as well. The selection and the chosen thing call each other: a selection brings
// its thing along, and choosing a different thing drops the selection. The host says which thing a
// selection stands for, and hears when the agenda's mode or focus day has been written.
AppSession::AppSession(SessionHost& host, QObject* parent) : QObject(parent), host_(host) {}

// Emptying the search hangs on storeObserved's result, unlike the follow-ups of the agenda mode
// and the focus day, which run whatever the write did.
void AppSession::setScreen(Screen screen) {
    if (storeObserved(*this, screen_, screen, &AppSession::screenChanged))
        setSearch({});
}

void AppSession::setSearch(std::string search) {
    storeObserved(*this, search_, std::move(search), &AppSession::searchChanged);
}

// The mode is stored before the host is told, so that the host finds the new one when it reads the
// session. The chosen thing stays: setSelection returns early on an empty selection and never
// reaches it.
void AppSession::setAgendaMode(AgendaMode mode) {
    storeObserved(*this, agendaMode_, mode, &AppSession::agendaModeChanged);
    setSelection(std::nullopt);
    host_.shownPeriodWritten();
}

// An empty day takes the same path as a set one: the selection goes and the host is told.
void AppSession::setFocusDay(std::optional<CalendarDate> day) {
    storeObserved(*this, focusDay_, day, &AppSession::focusDayChanged);
    setSelection(std::nullopt);
    host_.shownPeriodWritten();
}

void AppSession::setSettingsTab(SettingsTab tab) {
    storeObserved(*this, settingsTab_, tab, &AppSession::settingsTabChanged);
}

void AppSession::setPanelView(PanelView view) {
    storeObserved(*this, panelView_, view, &AppSession::panelViewChanged);
}

void AppSession::setIsSettingsRequested(bool requested) {
    storeObserved(*this, isSettingsRequested_, requested, &AppSession::isSettingsRequestedChanged);
}

void AppSession::setIsSettingsShown(bool shown) {
    storeObserved(*this, isSettingsShown_, shown, &AppSession::isSettingsShownChanged);
}

// The tab goes first, so that whoever answers the request's signal already reads the right tab.
void AppSession::openSettings(SettingsTab tab) {
    setSettingsTab(tab);
    setIsSettingsRequested(true);
}

void AppSession::setIsAdding(bool adding) {
    storeObserved(*this, isAdding_, adding, &AppSession::isAddingChanged);
}

void AppSession::setAddingFor(std::optional<Recipient> recipient) {
    storeObserved(*this, addingFor_, std::move(recipient), &AppSession::addingForChanged);
}

void AppSession::setPendingSuggestionId(std::optional<std::string> suggestionId) {
    storeObserved(*this, pendingSuggestionId_, std::move(suggestionId),
                  &AppSession::pendingSuggestionIdChanged);
}

void AppSession::setPendingCustomRecurs(std::optional<bool> recurs) {
    storeObserved(*this, pendingCustomRecurs_, recurs, &AppSession::pendingCustomRecursChanged);
}

void AppSession::setPendingAddText(std::optional<std::string> text) {
    storeObserved(*this, pendingAddText_, std::move(text), &AppSession::pendingAddTextChanged);
}

void AppSession::setThingQuestion(std::optional<ThingQuestion> question) {
    storeObserved(*this, thingQuestion_, question, &AppSession::thingQuestionChanged);
}

// Clearing an already empty sheet is told as well, so the signal alone does not mean that a sheet
// opened; handlers have to look at the value.
void AppSession::setEventSheet(std::optional<EventSheet> sheet) {
    storeObserved<Tell::everyWrite>(*this, eventSheet_, std::move(sheet),
                                    &AppSession::eventSheetChanged);
}

void AppSession::setContactSheet(std::optional<ContactSheet> sheet) {
    storeObserved(*this, contactSheet_, std::move(sheet), &AppSession::contactSheetChanged);
}

void AppSession::setGroupSheet(std::optional<GroupSheet> sheet) {
    storeObserved(*this, groupSheet_, std::move(sheet), &AppSession::groupSheetChanged);
}

void AppSession::setOpenedArticleId(std::optional<std::string> articleId) {
    storeObserved(*this, openedArticleId_, std::move(articleId),
                  &AppSession::openedArticleIdChanged);
}

void AppSession::setTypesSheet(std::optional<TypesSheetMode> mode) {
    storeObserved(*this, typesSheet_, mode, &AppSession::typesSheetChanged);
}

void AppSession::setIsBackupWizardPresented(bool presented) {
    storeObserved(*this, isBackupWizardPresented_, presented,
                  &AppSession::isBackupWizardPresentedChanged);
    // This runs on a repeated false too. Opening leaves the code alone, so one that arrived before
    // the wizard was shown is still there for it.
    if (!presented)
        setSigninCode(std::nullopt);
}

void AppSession::setSigninCode(std::optional<std::string> code) {
    storeObserved(*this, signinCode_, std::move(code), &AppSession::signinCodeChanged);
}

void AppSession::setBackupFailure(std::optional<CloudError> failure) {
    storeObserved(*this, backupFailure_, std::move(failure), &AppSession::backupFailureChanged);
}

// With "b" chosen, selecting a booking of "a" stores the selection and then chooses "a";
// setChosenTrackerId finds both in agreement and the calls end there. Selecting an event instead
// empties the chosen thing, and the event's selection stays because setChosenTrackerId returns
// early on an empty id.
void AppSession::setSelection(std::optional<Selection> selection) {
    storeObserved(*this, selection_, std::move(selection), &AppSession::selectionChanged);
    if (!selection_)
        return;
    // Read from the member, since the parameter was moved into it above.
    std::optional<std::string> trackerId = host_.trackerIdOf(*selection_);
    if (trackerId != chosenTrackerId_)
        setChosenTrackerId(std::move(trackerId));
}

// With an item of "a" selected, choosing "b" drops the selection, and the nested setSelection
// returns before it could touch "b". Choosing nothing keeps the selection, which is what lets an
// event stay selected.
void AppSession::setChosenTrackerId(std::optional<std::string> trackerId) {
    storeObserved(*this, chosenTrackerId_, std::move(trackerId),
                  &AppSession::chosenTrackerIdChanged);
    if (!chosenTrackerId_ || !selection_)
        return;
    const std::optional<std::string> selected = host_.trackerIdOf(*selection_);
    if (!selected || selected != chosenTrackerId_)
        setSelection(std::nullopt);
}

void AppSession::setSelectedTrackerId(std::optional<std::string> trackerId) {
    // Copied before the write replaces it. Going from "a" to "b", or from none to "a", closes the
    // question; writing "a" again or closing the detail leaves it.
    const std::optional<std::string> previous = selectedTrackerId_;
    storeObserved(*this, selectedTrackerId_, std::move(trackerId),
                  &AppSession::selectedTrackerIdChanged);
    if (!selectedTrackerId_ || selectedTrackerId_ == previous)
        return;
    if (thingQuestion_)
        setThingQuestion(std::nullopt);
}

void AppSession::setChosenDoneItemId(std::optional<std::string> itemId) {
    storeObserved(*this, chosenDoneItemId_, std::move(itemId),
                  &AppSession::chosenDoneItemIdChanged);
}

void AppSession::setFollowedChange(std::optional<FollowedChange> change) {
    storeObserved(*this, followedChange_, std::move(change), &AppSession::followedChangeChanged);
}

// The fresh mark makes a second change to the same thing differ from the stored one, so it is told
// again.
void AppSession::markFollowed(const std::string& trackerId) {
    setFollowedChange(FollowedChange{trackerId, newUuid()});
}

void AppSession::setDraggingTrackerId(std::optional<std::string> trackerId) {
    storeObserved(*this, draggingTrackerId_, std::move(trackerId),
                  &AppSession::draggingTrackerIdChanged);
}

void AppSession::setDragsFromPanel(bool fromPanel) {
    storeObserved(*this, dragsFromPanel_, fromPanel, &AppSession::dragsFromPanelChanged);
}

void AppSession::setDraggingDoneId(std::optional<std::string> occurrenceId) {
    storeObserved(*this, draggingDoneId_, std::move(occurrenceId),
                  &AppSession::draggingDoneIdChanged);
}

// An equal write is told here too, so a handler that always writes the property back would set
// itself off again.
void AppSession::setPendingMove(std::optional<PendingMove> move) {
    storeObserved<Tell::everyWrite>(*this, pendingMove_, std::move(move),
                                    &AppSession::pendingMoveChanged);
}

void AppSession::setPendingCompletion(std::optional<PendingCompletion> completion) {
    storeObserved<Tell::everyWrite>(*this, pendingCompletion_, std::move(completion),
                                    &AppSession::pendingCompletionChanged);
}

void AppSession::setPendingPlace(std::optional<PendingPlace> place) {
    storeObserved<Tell::everyWrite>(*this, pendingPlace_, std::move(place),
                                    &AppSession::pendingPlaceChanged);
}

void AppSession::setPendingReplan(std::optional<PendingReplan> replan) {
    storeObserved<Tell::everyWrite>(*this, pendingReplan_, std::move(replan),
                                    &AppSession::pendingReplanChanged);
}

void AppSession::setPendingEventMove(std::optional<PendingEventMove> move) {
    storeObserved<Tell::everyWrite>(*this, pendingEventMove_, std::move(move),
                                    &AppSession::pendingEventMoveChanged);
}

} // namespace norvalle
