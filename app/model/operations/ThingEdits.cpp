// Adding, saving and deleting a thing.
#include "app/model/operations/ThingEdits.hpp"

#include "app/model/state/DeletionBodies.hpp"
#include "app/presentation/UnbrokenText.hpp"
#include "app/services/NewUuid.hpp"
#include "core/agenda/ComingBack.hpp"
#include "core/planners/ThingDraft.hpp"
#include "core/records/RecordEdits.hpp"
#include "core/records/Tombstone.hpp"

#include <algorithm>

namespace norvalle {

// Builds the records for new and edited things and runs them, with their side effects, as undoable
// changes. A new thing gets its id from its suggestion, or "custom" without one, followed by a
// fresh UUID, so one suggestion can be added many times. The free functions only make commit
// bodies that own their data; ThingEdits runs them inside a change. Work on calendar bookings
// comes before the commit in that change, and toasts and notices to the screens come after it.
std::string newThingId(const std::optional<std::string>& suggestionId) {
    return suggestionId.value_or("custom") + "-" + newUuid(UuidCase::lower);
}

Commit::Body newThingRecords(Tracker tracker, std::optional<Contact> contact,
                             std::set<std::string> groupIds, std::optional<CalendarDate> dueDate) {
    return
        [tracker = std::move(tracker), contact = std::move(contact), groupIds = std::move(groupIds),
         dueDate](GlobalState& state, const std::string& stamp, const std::string& deviceId) {
            // The chosen groups count only together with a contact saved here; without one,
            // `groupIds` is not read.
            if (contact) {
                putContact(state, *contact, stamp, deviceId);
                for (const std::string& groupId : groupIds)
                    setGroupMember(state, true, groupId, contact->id, stamp, deviceId);
            }
            Stamped<Tracker>::put(state.trackers, tracker.id, tracker, stamp, deviceId);
            // A record and a tombstone under the same key would contradict each other, so storing
            // the thing clears its tombstone.
            state.tombstones.erase(Tombstone::key("trackers", tracker.id));
            // A new thing has no earlier anchor to replace, so without a due date nothing is
            // written.
            if (dueDate)
                setAnchor(state, tracker.id, anchorKey(tracker.rule.schedule), dueDate, stamp,
                          deviceId);
        };
}

Commit::Body editedThingRecords(Tracker tracker, std::optional<CalendarDate> dueDate) {
    return [tracker = std::move(tracker), dueDate](GlobalState& state, const std::string& stamp,
                                                   const std::string& deviceId) {
        Stamped<Tracker>::put(state.trackers, tracker.id, tracker, stamp, deviceId);
        state.tombstones.erase(Tombstone::key("trackers", tracker.id));
        // Unlike for a new thing, an anchor may already be stored. When the schedule is an anchor
        // one, the missing date is therefore passed on too, and the old date does not silently
        // stay in force.
        if (dueDate || tracker.rule.schedule.asAnchor())
            setAnchor(state, tracker.id, anchorKey(tracker.rule.schedule), dueDate, stamp,
                      deviceId);
    };
}

ThingEdits::ThingEdits(StateOwner& owner, Commit& commit, ChangeWrapper& changes,
                       ActionApplier& actions, const LocaleTexts& texts, Hooks hooks)
    : owner_(owner), commit_(commit), changes_(changes), actions_(actions), texts_(texts),
      hooks_(std::move(hooks)) {}

std::string ThingEdits::addThing(const NewTracker& thing, const std::optional<Contact>& contact,
                                 const std::set<std::string>& groupIds) {
    Tracker tracker;
    tracker.id = newThingId(thing.suggestionId);
    tracker.entryId = thing.suggestionId;
    tracker.title = thing.title;
    tracker.category = thing.category;
    // The contact saved along with the thing wins over the id named in the draft.
    tracker.contactId = contact ? std::optional(contact->id) : thing.contactId;
    tracker.groupId = thing.groupId;
    tracker.startDate = hooks_.today();
    tracker.rule = thing.rule;
    tracker.note = thing.note ? cleanedNote(*thing.note) : std::nullopt;
    // Copied now, because the tracker is moved into the commit body below while the id is still
    // needed for the completion, the toast and the return value.
    const std::string id = tracker.id;

    changes_.change([&] {
        commit_(newThingRecords(std::move(tracker), contact, groupIds, thing.dueDate));
        // The completion needs the stored thing, so it follows the commit and is skipped when the
        // thing is not in the state. Being inside the same change, it is undone together with the
        // adding.
        if (thing.lastDone && owner_.state().trackers.contains(id))
            actions_.performAction(Action::addPastCompletion(*thing.lastDone), id, false);
    });
    // Built after the change, since the first text depends on where the listing now puts the new
    // thing.
    hooks_.showSavedToast(
        {addedToastText(id, thing.title), std::nullopt},
        {texts_.phrases().sentence("notebook.unsaved.added", {thing.title}), std::nullopt},
        Toast::Button::undo);
    hooks_.follow(id);
    return id;
}

std::string ThingEdits::addedToastText(const std::string& trackerId,
                                       const std::string& title) const {
    const Phrases& phrases = texts_.phrases();
    const std::shared_ptr<const Listing> listing = hooks_.listing();
    const std::vector<std::string>& toPlace = listing->lists.toPlace;
    // A thing still to be placed gets the plain text, even if a date for its return could be told.
    if (std::find(toPlace.begin(), toPlace.end(), trackerId) != toPlace.end())
        return phrases.sentence("toast.added", {title});
    const Entry* entry = listing->entry(trackerId);
    // No entry in the listing and no return to tell both end up as none, and so share the
    // "addedAny" text.
    const std::optional<ComingBack> back =
        entry ? ComingBack::make(entry->cycle()) : std::optional<ComingBack>();
    if (!back)
        return phrases.sentence("toast.addedAny", {title});
    // The wording is only as exact as the forecast: a return known to the day names day and month,
    // any other only month and year.
    if (back->toTheDay)
        return phrases.sentence("toast.addedNextDay",
                                {title, unbroken(texts_.dates().longDayMonthText(back->date))});
    return phrases.sentence("toast.addedNext",
                            {title, unbroken(texts_.dates().monthYearText(back->date))});
}

void ThingEdits::commitTracker(const Tracker& tracker, std::optional<CalendarDate> dueDate) {
    changes_.change([&] {
        // Read while the bookings are still open: the commit ends them.
        if (tracker.state != TrackerState::active && hooks_.removeBookedEvents)
            hooks_.removeBookedEvents({tracker.id});
        commit_(editedThingRecords(tracker, dueDate));
    });
}

void ThingEdits::deleteThing(const std::string& trackerId) {
    // The day is read once, before the change opens, and handed to the deletion body as a fixed
    // value.
    const CalendarDate today = hooks_.today();
    changes_.change([&] {
        // Runs before the commit, while the thing and its bookings are still in the state, and
        // inside the change, so that one undo brings back both the events and the thing.
        if (hooks_.removeBookedEvents)
            hooks_.removeBookedEvents({trackerId});
        commit_(DeletionBodies::thingDeletion(trackerId, today));
    });
    // Told only after the change is done, so a listener that reads the state finds the deletion
    // already made.
    if (hooks_.deleted)
        hooks_.deleted(trackerId);
}

} // namespace norvalle
