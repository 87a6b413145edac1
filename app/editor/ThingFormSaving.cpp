// The thing form's writes: a new thing added, an edited thing written with its last
// time as one change, the edits written before sharing, and the delete.
#include "app/editor/ThingFormState.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/services/NewUuid.hpp"

#include <climits>
#include <cstdint>

namespace norvalle {
namespace {

// For two spaces, "ab" and one space, first is 2 and the last kept position is 3, so 3 - 2 + 1 = 2
// characters are taken. Text of blanks alone must return early, because substr() throws when it
// starts at npos.
std::string trimmed(const std::string& text, const char* blanks) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Optional contact fields left blank are stored as absent, not as empty text.
std::optional<std::string> presentOrNone(std::string text) {
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

// A day as a number, none as the smallest: days are compared without optionals, which
// GCC 12's optimised build takes for unset values.
std::int64_t dayKey(const std::optional<CalendarDate>& day) {
    // Two missing days share one key and so compare as equal, while a missing day differs from a
    // real one.
    return day ? day->daysSince(CalendarDate::distantPast) : INT64_MIN;
}

// Titles and first names are cut with this set, the same blanks canSave() strips, so a title that
// passes there is not empty once trimmed here.
constexpr const char* spacesAndTabs = " \t";
constexpr const char* whiteSpace = " \t\n\r\v\f";

} // namespace

Tracker ThingFormState::editedTracker(const Tracker& stored, const ThingDraft& draft,
                                      bool keepStored) const {
    // Starting from the stored thing carries along the fields the form has no answer for, such as
    // its id.
    Tracker edited = stored;
    const std::string title = trimmed(answers_.title, spacesAndTabs);
    if (!title.empty() || !keepStored)
        edited.title = title;
    edited.category = answers_.category;
    const FormChoice& choice = answers_.choice;
    // Both ids are cleared before one is set, so a thing moved from a contact to a group does not
    // keep both. The user as choice leaves both empty.
    if (choice.kind != FormChoice::Kind::newContact || !keepStored) {
        edited.contactId.reset();
        edited.groupId.reset();
        if (choice.kind == FormChoice::Kind::contact)
            edited.contactId = choice.id;
        else if (choice.kind == FormChoice::Kind::group)
            edited.groupId = choice.id;
    }
    edited.rule = draft.rule;
    edited.note = cleanedNote(answers_.noteText);
    return edited;
}

// Leaving out a last time equal to the recorded one spares the callers a needless action on the
// history.
std::optional<CalendarDate> ThingFormState::newLastTime(const ThingDraft& draft) const {
    if (draft.lastDone && draft.lastDone != lastDone())
        return draft.lastDone;
    return std::nullopt;
}

void ThingFormState::save() {
    // tracker() falls back to the origin's copy, so an existing thing takes this path even when
    // the model no longer lists it.
    if (const std::optional<Tracker> stored = tracker())
        saveExisting(*stored);
    else
        saveNew();
}

void ThingFormState::saveNew() {
    const ThingDraft made = draft();
    NewTracker thing;
    std::optional<Contact> contact;
    const FormChoice& choice = answers_.choice;
    if (choice.kind == FormChoice::Kind::contact)
        thing.contactId = choice.id;
    else if (choice.kind == FormChoice::Kind::group)
        thing.groupId = choice.id;
    else if (choice.kind == FormChoice::Kind::newContact) {
        // The new contact gets its id here and goes to addThing() beside the thing; the thing's
        // own contactId is left unset.
        contact = Contact{};
        contact->id = "contact-" + newUuid(UuidCase::lower);
        contact->firstName = trimmed(answers_.newFirstName, spacesAndTabs);
        contact->lastName = presentOrNone(trimmed(answers_.newLastName, whiteSpace));
        contact->location = presentOrNone(trimmed(answers_.newLocation, whiteSpace));
    }
    const std::optional<TrackerTemplate>& base = origin_.base;
    thing.suggestionId = base ? base->suggestionId : std::nullopt;
    // The template can be read without a check: a new thing without one always counts as own. A
    // ready-made thing keeps the template's title.
    thing.title = isOwn() ? trimmed(answers_.title, spacesAndTabs) : base->title;
    thing.category = answers_.category;
    thing.rule = made.rule;
    thing.dueDate = made.dueDate;
    thing.note = cleanedNote(answers_.noteText);
    std::set<std::string> groups;
    // The preset group is looked up again at saving, as it may have gone since the form opened;
    // the set then stays empty.
    if (origin_.preset && origin_.preset->kind == Recipient::Kind::group &&
        model_.group(origin_.preset->id))
        groups.insert(origin_.preset->id);
    model_.addThing(thing, contact, groups);
}

void ThingFormState::saveExisting(const Tracker& stored) {
    const ThingDraft made = draft();
    const Tracker edited = editedTracker(stored, made, false);
    const std::optional<CalendarDate> lastTime = newLastTime(made);
    // Both writes sit inside one change, and the edited thing is committed before the last time is
    // recorded on it.
    model_.change([&] {
        model_.commitTracker(edited, made.dueDate);
        if (lastTime)
            model_.performAction(Action::setLastTime(*lastTime), edited.id, false);
    });
}

void ThingFormState::saveEdits() {
    const std::optional<Tracker> stored = tracker();
    if (!stored)
        return;
    const ThingDraft made = draft();
    const Tracker edited = editedTracker(*stored, made, true);
    const auto entry = model_.entry(stored->id);
    // A thing without an entry gets the same key as a cycle without a due day.
    const std::int64_t cycleDue = entry ? dayKey(entry->cycle().dueDate) : dayKey(std::nullopt);
    const bool anchored = made.rule.schedule.kind() == Schedule::Kind::anchor;
    std::optional<CalendarDate> changedDue;
    // A draft without a due day does not count as a changed one here; for anchored things
    // anchorMoves covers that case.
    if (made.dueDate && (!entry || dayKey(made.dueDate) != cycleDue))
        changedDue = made.dueDate;
    const std::optional<CalendarDate> lastTime = newLastTime(made);
    // An anchored thing's anchor follows the draft, also when it clears it.
    const bool anchorMoves = anchored && dayKey(made.dueDate) != cycleDue;
    // Without this return, sharing an untouched thing would write it again and show a toast.
    if (edited == *stored && !changedDue && !lastTime && !anchorMoves)
        return;
    // An anchored thing hands over the draft's day even when it is unchanged or empty; other
    // things hand over a day only if it changed.
    const std::optional<CalendarDate> due = anchored ? made.dueDate : changedDue;
    model_.change([&] {
        model_.commitTracker(edited, due);
        if (lastTime)
            model_.performAction(Action::setLastTime(*lastTime), edited.id, false);
    });
    model_.showSavedToast(
        {texts_.phrases().sentence("edit.saved", {edited.title}), std::nullopt},
        {texts_.phrases().sentence("notebook.unsaved.edited", {edited.title}), std::nullopt},
        Toast::Button::undo);
}

void ThingFormState::deleteThing() {
    // A new thing has no tracker, so there is nothing to delete.
    if (const std::optional<Tracker> stored = tracker())
        model_.deleteThing(stored->id);
}

void ThingFormState::share() {
    if (!origin_.existing)
        return;
    // The edits are written before the share question is set, so the question is asked about the
    // thing as edited.
    saveEdits();
    model_.session().setSelectedTrackerId(origin_.existing->id);
    model_.session().setThingQuestion(ThingQuestion::share);
}

} // namespace norvalle
