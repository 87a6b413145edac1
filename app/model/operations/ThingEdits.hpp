#pragma once

#include "app/model/listing/Listing.hpp"
#include "app/model/operations/NewTracker.hpp"
#include "app/model/state/ActionApplier.hpp"
#include "app/model/state/ChangeWrapper.hpp"
#include "app/model/state/Commit.hpp"
#include "app/model/state/Toast.hpp"
#include "app/presentation/LocaleTexts.hpp"

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace norvalle {

// The commit body of a new thing: the contact made in the same form with its chosen
// groups (an existing membership left as it is), the thing, and its due anchor.
Commit::Body newThingRecords(Tracker tracker, std::optional<Contact> contact,
                             std::set<std::string> groupIds, std::optional<CalendarDate> dueDate);

// The commit body of an edited thing: its record (a stored one keeps what a newer
// version stored in it), its deletion lifted, and the anchor under its schedule's
// anchor key set to the due day; without a due day an anchored schedule's anchor is
// cleared and the anchors of other schedules stay.
Commit::Body editedThingRecords(Tracker tracker, std::optional<CalendarDate> dueDate);

// "custom" or the suggestion, a hyphen and a fresh lower-case UUID.
std::string newThingId(const std::optional<std::string>& suggestionId);

// Adding, saving and deleting a thing, each one undoable change. Adding ends with a
// toast that says where the new thing stands and offers undo, and has the views follow
// it; deleting also takes the thing's coming booked events out of the system calendar.
class ThingEdits {
public:
    struct Hooks {
        std::function<CalendarDate()> today;
        // Takes the things' coming booked events out of the system calendar, keeping
        // them for the undo of the open change.
        std::function<void(const std::set<std::string>& thingIds)> removeBookedEvents;
        // The views follow the thing.
        std::function<void(const std::string& trackerId)> follow;
        // The thing is gone: a selection of it is cleared.
        std::function<void(const std::string& trackerId)> deleted;
        // The model's listing as it stands.
        std::function<std::shared_ptr<const Listing>()> listing;
        // Shows `saved`, or `unsaved` while the book lacks the change (ActionHost's).
        std::function<void(ToastTexts saved, ToastTexts unsaved, Toast::Button button)>
            showSavedToast;
    };

    ThingEdits(StateOwner& owner, Commit& commit, ChangeWrapper& changes, ActionApplier& actions,
               const LocaleTexts& texts, Hooks hooks);

    // The new thing's id. `contact`: a person made in the same form, whom the thing is
    // then for; `groupIds`: that person's groups.
    std::string addThing(const NewTracker& thing, const std::optional<Contact>& contact,
                         const std::set<std::string>& groupIds);
    // Writes the edited thing with its due anchor (see editedThingRecords), inside the
    // open change or as one of its own. An edit that leaves the thing paused or
    // dismissed ends its open bookings: their coming events leave the system calendar
    // in the same change, whose undo writes them back.
    void commitTracker(const Tracker& tracker, std::optional<CalendarDate> dueDate);
    void deleteThing(const std::string& trackerId);

    // The toast after adding: to be placed, when it comes back, or just added.
    std::string addedToastText(const std::string& trackerId, const std::string& title) const;

private:
    StateOwner& owner_;
    Commit& commit_;
    ChangeWrapper& changes_;
    ActionApplier& actions_;
    const LocaleTexts& texts_;
    Hooks hooks_;
};

} // namespace norvalle
