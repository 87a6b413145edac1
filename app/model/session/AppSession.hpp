#pragma once

// The model's view state, beside the model: where the user is (screen, search, agenda
// period, settings tab, side panel), which sheets are open, what is selected and
// dragged, and the answers a drop or a question leaves waiting. It holds no user data:
// the model's operations read and write it, and the screens follow its signals.

#include "app/model/operations/PendingAnswers.hpp"
#include "app/model/operations/PeopleSheets.hpp"
#include "app/model/state/ModelEnums.hpp"
#include "app/model/state/ModelRecords.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/cloud/CloudError.hpp"
#include "core/planners/Recipient.hpp"

#include <QObject>
#include <optional>
#include <string>

namespace norvalle {

class SessionHost;

// Each observed property has one signal, emitted when a write changes the stored
// value; an equal value is stored silently, yet a property's did-set runs on every
// write. The event sheet and the pending answers have no equality: every write is told.
class AppSession final : public QObject {
    Q_OBJECT

public:
    // `host` must outlive the session.
    explicit AppSession(SessionHost& host, QObject* parent = nullptr);

    // Navigation.
    Screen screen() const { return screen_; }
    // Each screen starts with an empty search.
    void setScreen(Screen screen);
    const std::string& search() const { return search_; }
    void setSearch(std::string search);
    AgendaMode agendaMode() const { return agendaMode_; }
    // Its did-set clears the selection and reads the shown events again, as does the
    // focus day's.
    void setAgendaMode(AgendaMode mode);
    const std::optional<CalendarDate>& focusDay() const { return focusDay_; }
    void setFocusDay(std::optional<CalendarDate> day);
    SettingsTab settingsTab() const { return settingsTab_; }
    void setSettingsTab(SettingsTab tab);
    PanelView panelView() const { return panelView_; }
    void setPanelView(PanelView view);
    bool isSettingsRequested() const { return isSettingsRequested_; }
    void setIsSettingsRequested(bool requested);
    // The settings window is open; the shell writes it as the window opens and closes.
    bool isSettingsShown() const { return isSettingsShown_; }
    void setIsSettingsShown(bool shown);
    // Points the settings window at the tab and asks the shell to open it; observers
    // hear of the request only when it goes from false to true.
    void openSettings(SettingsTab tab);

    // Sheets and the requests left for the add sheet.
    bool isAdding() const { return isAdding_; }
    void setIsAdding(bool adding);
    const std::optional<Recipient>& addingFor() const { return addingFor_; }
    void setAddingFor(std::optional<Recipient> recipient);
    const std::optional<std::string>& pendingSuggestionId() const { return pendingSuggestionId_; }
    void setPendingSuggestionId(std::optional<std::string> suggestionId);
    const std::optional<bool>& pendingCustomRecurs() const { return pendingCustomRecurs_; }
    void setPendingCustomRecurs(std::optional<bool> recurs);
    const std::optional<std::string>& pendingAddText() const { return pendingAddText_; }
    void setPendingAddText(std::optional<std::string> text);
    const std::optional<ThingQuestion>& thingQuestion() const { return thingQuestion_; }
    void setThingQuestion(std::optional<ThingQuestion> question);
    const std::optional<EventSheet>& eventSheet() const { return eventSheet_; }
    void setEventSheet(std::optional<EventSheet> sheet);
    const std::optional<ContactSheet>& contactSheet() const { return contactSheet_; }
    void setContactSheet(std::optional<ContactSheet> sheet);
    const std::optional<GroupSheet>& groupSheet() const { return groupSheet_; }
    void setGroupSheet(std::optional<GroupSheet> sheet);
    // The news article whose sheet is open.
    const std::optional<std::string>& openedArticleId() const { return openedArticleId_; }
    void setOpenedArticleId(std::optional<std::string> articleId);
    // The thing-types sheet, by how it opened.
    const std::optional<TypesSheetMode>& typesSheet() const { return typesSheet_; }
    void setTypesSheet(std::optional<TypesSheetMode> mode);
    // The backup wizard's sheet; closing it drops a pending sign-in code.
    bool isBackupWizardPresented() const { return isBackupWizardPresented_; }
    void setIsBackupWizardPresented(bool presented);
    // A sign-in code from an opened link, for the wizard. A credential: never printed.
    const std::optional<std::string>& signinCode() const { return signinCode_; }
    void setSigninCode(std::optional<std::string> code);
    // The last failure of a request the backup screens made, which they show.
    const std::optional<CloudError>& backupFailure() const { return backupFailure_; }
    void setBackupFailure(std::optional<CloudError> failure);

    // The selected agenda item, the chosen thing and the thing whose detail is open;
    // each setter runs its did-set on every write.
    const std::optional<Selection>& selection() const { return selection_; }
    // Selecting an item chooses its thing; an event's selection chooses none.
    void setSelection(std::optional<Selection> selection);
    const std::optional<std::string>& chosenTrackerId() const { return chosenTrackerId_; }
    // Choosing another thing drops a selection that belongs to no thing or to another.
    void setChosenTrackerId(std::optional<std::string> trackerId);
    const std::optional<std::string>& selectedTrackerId() const { return selectedTrackerId_; }
    // Opening another thing's detail closes the question open on the previous one.
    void setSelectedTrackerId(std::optional<std::string> trackerId);
    const std::optional<std::string>& chosenDoneItemId() const { return chosenDoneItemId_; }
    void setChosenDoneItemId(std::optional<std::string> itemId);
    // The thing to scroll to after a change, with a mark of its own per change.
    const std::optional<FollowedChange>& followedChange() const { return followedChange_; }
    void setFollowedChange(std::optional<FollowedChange> change);
    // Marks the thing as just changed, with a fresh mark, so that its views scroll to it.
    void markFollowed(const std::string& trackerId);

    // What is being dragged over the agenda.
    const std::optional<std::string>& draggingTrackerId() const { return draggingTrackerId_; }
    void setDraggingTrackerId(std::optional<std::string> trackerId);
    bool dragsFromPanel() const { return dragsFromPanel_; }
    void setDragsFromPanel(bool fromPanel);
    const std::optional<std::string>& draggingDoneId() const { return draggingDoneId_; }
    void setDraggingDoneId(std::optional<std::string> occurrenceId);

    // The answers a drop leaves waiting for the user; every write is told.
    const std::optional<PendingMove>& pendingMove() const { return pendingMove_; }
    void setPendingMove(std::optional<PendingMove> move);
    const std::optional<PendingCompletion>& pendingCompletion() const { return pendingCompletion_; }
    void setPendingCompletion(std::optional<PendingCompletion> completion);
    const std::optional<PendingPlace>& pendingPlace() const { return pendingPlace_; }
    void setPendingPlace(std::optional<PendingPlace> place);
    const std::optional<PendingReplan>& pendingReplan() const { return pendingReplan_; }
    void setPendingReplan(std::optional<PendingReplan> replan);
    const std::optional<PendingEventMove>& pendingEventMove() const { return pendingEventMove_; }
    void setPendingEventMove(std::optional<PendingEventMove> move);

signals:
    void screenChanged();
    void searchChanged();
    void agendaModeChanged();
    void focusDayChanged();
    void settingsTabChanged();
    void panelViewChanged();
    void isSettingsRequestedChanged();
    void isSettingsShownChanged();
    void isAddingChanged();
    void addingForChanged();
    void pendingSuggestionIdChanged();
    void pendingCustomRecursChanged();
    void pendingAddTextChanged();
    void thingQuestionChanged();
    void eventSheetChanged();
    void contactSheetChanged();
    void groupSheetChanged();
    void openedArticleIdChanged();
    void typesSheetChanged();
    void isBackupWizardPresentedChanged();
    void signinCodeChanged();
    void backupFailureChanged();
    void selectionChanged();
    void chosenTrackerIdChanged();
    void selectedTrackerIdChanged();
    void chosenDoneItemIdChanged();
    void followedChangeChanged();
    void draggingTrackerIdChanged();
    void dragsFromPanelChanged();
    void draggingDoneIdChanged();
    void pendingMoveChanged();
    void pendingCompletionChanged();
    void pendingPlaceChanged();
    void pendingReplanChanged();
    void pendingEventMoveChanged();

private:
    SessionHost& host_;

    Screen screen_ = Screen::agenda;
    std::string search_;
    AgendaMode agendaMode_ = AgendaMode::week;
    std::optional<CalendarDate> focusDay_;
    SettingsTab settingsTab_ = SettingsTab::agenda;
    PanelView panelView_ = PanelView::toPlace;
    bool isSettingsRequested_ = false;
    bool isSettingsShown_ = false;

    bool isAdding_ = false;
    std::optional<Recipient> addingFor_;
    std::optional<std::string> pendingSuggestionId_;
    std::optional<bool> pendingCustomRecurs_;
    std::optional<std::string> pendingAddText_;
    std::optional<ThingQuestion> thingQuestion_;
    std::optional<EventSheet> eventSheet_;
    std::optional<ContactSheet> contactSheet_;
    std::optional<GroupSheet> groupSheet_;
    std::optional<std::string> openedArticleId_;
    std::optional<TypesSheetMode> typesSheet_;
    bool isBackupWizardPresented_ = false;
    std::optional<std::string> signinCode_;
    std::optional<CloudError> backupFailure_;

    std::optional<Selection> selection_;
    std::optional<std::string> chosenTrackerId_;
    std::optional<std::string> selectedTrackerId_;
    std::optional<std::string> chosenDoneItemId_;
    std::optional<FollowedChange> followedChange_;

    std::optional<std::string> draggingTrackerId_;
    bool dragsFromPanel_ = false;
    std::optional<std::string> draggingDoneId_;

    std::optional<PendingMove> pendingMove_;
    std::optional<PendingCompletion> pendingCompletion_;
    std::optional<PendingPlace> pendingPlace_;
    std::optional<PendingReplan> pendingReplan_;
    std::optional<PendingEventMove> pendingEventMove_;
};

} // namespace norvalle
