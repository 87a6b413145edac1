// The book's unwritten changes, and the calendars' waiting ones: told to the window as
// they come and go, written again by themselves; no toast says a change is saved while
// the book lacks it, nor that a copy is in a calendar while it waits.
#include "app/model/AppModel.hpp"

namespace norvalle {

void AppModel::followUnwrittenChanges() {
    unwritten_ = std::make_unique<UnwrittenChanges>(*stateStore_, *this, services_.clock,
                                                    stateStore_->dataFolder(), [this] {
                                                        takeBackSavedToast();
                                                        emit unwrittenChangesChanged();
                                                    });
    copyToast_ = std::make_unique<CopyToastWatch>(
        services_.clock,
        CopyToastWatch::Hooks{
            .waits = [this](const std::string& eventId) { return calendarWriteWaits(eventId); },
            .shownToastId =
                [this] {
                    const auto& shown = toasts_->toast();
                    return shown ? std::optional(shown->id) : std::nullopt;
                },
            .sayInstead =
                [this](ToastTexts words) {
                    replaceShownToast(std::move(words));
                    if (toasts_->toast())
                        notWrittenToastId_ = toasts_->toast()->id;
                },
        });
}

bool AppModel::openBookNow() {
    bool holdsState = false;
    const bool opened = holdBookLock() && takeLoadedState([this, &holdsState] {
                            // What this copy kept aside stays for the next start.
                            auto loaded = stateStore_->load(true);
                            holdsState = loaded.has_value();
                            return loaded;
                        });
    if (!opened) {
        setIsBookUnavailable(true);
        return false;
    }
    // An empty book is taken too: the state held was another book's.
    if (!holdsState)
        setState(GlobalState());
    // The steps turn back records of the state held before.
    if (UndoManager* manager = undo_->manager())
        manager->removeAll();
    return true;
}

void AppModel::setCalendarWriteFault(std::optional<CalendarWriteFault> fault) {
    if (fault == calendarWriteFault_)
        return;
    calendarWriteFault_ = std::move(fault);
    if (calendarWriteFault_)
        copyToast_->refusedBy(calendarWriteFault_->folder);
    emit calendarWriteFaultChanged();
}

void AppModel::showSavedToast(ToastTexts saved, ToastTexts unsaved, Toast::Button button) {
    if (unwritten_->lacksChanges()) {
        savedToast_.reset();
        toasts_->show(std::move(unsaved.message), std::move(unsaved.masked), button, false);
        return;
    }
    const Toast& shown = toasts_->show(std::move(saved.message), std::move(saved.masked), button);
    savedToast_.emplace(shown.id, std::move(unsaved));
}

void AppModel::showBookingToast(ToastTexts saved, ToastTexts unsaved, WaitingCopy copy,
                                Toast::Button button) {
    const bool refused = calendarWriteFault_ && calendarWriteFault_->folder == copy.calendarId;
    if (refused)
        saved = std::move(copy.notWritten);
    showSavedToast(std::move(saved), std::move(unsaved), button);
    if (refused && toasts_->toast())
        notWrittenToastId_ = toasts_->toast()->id;
    // Only where the written words show.
    if (!refused && savedToast_)
        copyToast_->watch(savedToast_->first, std::move(copy));
}

void AppModel::replaceShownToast(ToastTexts words) {
    const auto& shown = toasts_->toast();
    if (!shown)
        return;
    const bool saved = savedToast_ && savedToast_->first == shown->id;
    // The words say the change is not written yet: no success mark.
    const Toast& now =
        toasts_->show(std::move(words.message), std::move(words.masked), shown->button, false);
    if (saved)
        savedToast_->first = now.id;
}

void AppModel::takeBackSavedToast() {
    if (!savedToast_ || !unwritten_->lacksChanges())
        return;
    const auto& shown = toasts_->toast();
    if (shown && shown->id == savedToast_->first)
        toasts_->show(std::move(savedToast_->second.message), std::move(savedToast_->second.masked),
                      shown->button, false);
    savedToast_.reset();
}

} // namespace norvalle
