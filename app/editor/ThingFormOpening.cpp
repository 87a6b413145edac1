// The thing form's opening: the answers read from an existing thing, or prepared for a
// new one from its template, typed title, kind, preset person, a pending comes-back
// answer and the assistant's proposal.
#include "app/editor/ThingFormState.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// A missing list counts as naming nothing, so a proposal without an unsure list marks no guesses
// in apply().
bool names(const std::optional<std::vector<std::string>>& unsure, const char* field) {
    return unsure && std::find(unsure->begin(), unsure->end(), field) != unsure->end();
}

// Narrows the unsure list to the kept names. A proposal without a list stays without one.
void keepUnsure(ProposedAnswers& proposed, const std::vector<std::string>& kept) {
    if (!proposed.unsure)
        return;
    std::erase_if(*proposed.unsure, [&](const std::string& field) {
        return std::find(kept.begin(), kept.end(), field) == kept.end();
    });
}

} // namespace

// load() and prepare() write the answers directly, not through edit(), so the listeners hear of
// the whole filling once, at the end, when isOpened() is already true.
void ThingFormState::open() {
    opened_ = true;
    if (origin_.existing)
        load(*origin_.existing);
    else
        prepare();
    tellChange();
}

void ThingFormState::load(const Tracker& thing) {
    FormAnswers& a = answers_;
    a.title = thing.title;
    a.category = thing.category;
    a.noteText = thing.note.value_or("");
    // A contact id goes before a group id, and a thing with neither belongs to the user.
    a.choice = thing.contactId ? FormChoice::contact(*thing.contactId)
               : thing.groupId ? FormChoice::group(*thing.groupId)
                               : FormChoice::user();
    a.mode = thing.rule.mode;
    // A stored waiting time of 0 stays 0, so that an unchanged thing saves unchanged.
    a.waitDays = std::max<std::int64_t>(thing.rule.typicalWaitDays, 0);
    // asInterval() gives null for a schedule of another kind. The rhythm then keeps the preset
    // from the constructor, ready if the user turns recurring on.
    if (const auto* interval = thing.rule.schedule.asInterval()) {
        a.recurs = true;
        setRhythm(interval->every);
    } else {
        a.recurs = false;
    }
    const CalendarDate today = model_.today();
    // Today stands in both when the model no longer lists the thing and when its cycle has no due
    // day.
    const CalendarDate due = dueOfEntry(thing.id).value_or(today);
    a.way = FormWay::before;
    a.before = due;
    a.lastOn = lastDone().value_or(today.adding(rules_.dates.lastOn));
    // Anchors are looked up under the key of the thing's own schedule; without a match the due day
    // worked out above serves as the validity day.
    const auto anchors = model_.engineInput(thing).anchors;
    const auto anchor = anchors.find(anchorKey(thing.rule.schedule));
    a.validUntil = anchor != anchors.end() ? anchor->second : due;
}

void ThingFormState::prepare() {
    FormAnswers& a = answers_;
    const std::optional<TrackerTemplate>& base = origin_.base;
    a.title = base ? base->title : origin_.initialTitle;
    a.category = base ? base->category : origin_.initialCategory.value_or("other");
    if (base)
        a.mode = base->rule.mode;
    // Set first because the lookup below takes it as an argument, and because it stands when there
    // is no template, no suggestion id or no table of waiting times.
    a.waitDays = rules_.waitDays.preset;
    if (base && base->suggestionId && model_.content().waitTimes) {
        a.waitDays = model_.content().waitTimes->waitDays(
            base->suggestionId, model_.state().readerProfile().postalCode, a.waitDays);
    }
    // The pending answer is good for one form: it is cleared once read, so the next form does not
    // inherit it. A proposal applied further down can still replace it.
    if (const std::optional<bool> pending = model_.session().pendingCustomRecurs()) {
        a.recurs = *pending;
        model_.session().setPendingCustomRecurs(std::nullopt);
    }
    const CalendarDate today = model_.today();
    // These offsets from today replace the plain today that the constructor put in all three days.
    a.before = today.adding(rules_.dates.before);
    a.lastOn = today.adding(rules_.dates.lastOn);
    a.validUntil = today.adding(rules_.dates.validUntil);
    const std::optional<Recipient>& preset = origin_.preset;
    // No preset and a preset of the user come to the same choice; a kind that is neither user nor
    // contact is taken as a group.
    a.choice = !preset || preset->kind == Recipient::Kind::user ? FormChoice::user()
               : preset->kind == Recipient::Kind::contact       ? FormChoice::contact(preset->id)
                                                                : FormChoice::group(preset->id);
    if (base) {
        // A template without an interval leaves the preset rhythm in place.
        if (const auto* interval = base->rule.schedule.asInterval())
            setRhythm(interval->every);
    }
    // This has to come last: adjusted() asks dateQuestion(), which reads the answers prepared
    // above, and apply() writes over them.
    if (proposed_) {
        apply(adjusted(*proposed_), preset);
        isAssisted_ = true;
    }
}

// Works on its own copy, so the stored proposal stays whole. What the template or the category
// given at the start already settles is taken out before apply() sees it.
ProposedAnswers ThingFormState::adjusted(ProposedAnswers proposed) const {
    if (origin_.base) {
        proposed.title.reset();
        proposed.category.reset();
        proposed.comesBack.reset();
        proposed.every.reset();
        proposed.mode.reset();
        const DateQuestion question = dateQuestion();
        // The proposed date survives only if the template's rule leads to exactly this question;
        // under any other question it is dropped.
        const bool keepsDate = question == DateQuestion::when(true);
        if (!keepsDate)
            proposed.date.reset();
        // The unsure list follows the fields that remain. With the date dropped, title, date and
        // personId shrink to personId alone.
        keepUnsure(proposed, keepsDate ? std::vector<std::string>{"personId", "date"}
                                       : std::vector<std::string>{"personId"});
    } else if (origin_.initialCategory) {
        proposed.category.reset();
        if (proposed.unsure)
            std::erase(*proposed.unsure, "category");
    }
    return proposed;
}

// A field missing from the proposal leaves the prepared answer as it is. The guesses are recorded
// after the answers, since the person's guess depends on what was written.
void ThingFormState::apply(const ProposedAnswers& proposed,
                           const std::optional<Recipient>& preset) {
    FormAnswers& a = answers_;
    if (proposed.title)
        a.title = *proposed.title;
    if (proposed.category)
        a.category = *proposed.category;
    if (proposed.comesBack)
        a.recurs = *proposed.comesBack;
    if (proposed.every)
        setRhythm(*proposed.every);
    if (proposed.mode)
        a.mode = *proposed.mode;
    bool wrotePerson = false;
    // A preset contact or group outranks the proposed person; a preset of the user does not.
    if ((!preset || preset->kind == Recipient::Kind::user) && proposed.personId) {
        // A person the user has neither as a contact nor as a shown group stays unset.
        if (model_.contact(*proposed.personId)) {
            a.choice = FormChoice::contact(*proposed.personId);
            wrotePerson = true;
        } else if (model_.group(*proposed.personId)) {
            a.choice = FormChoice::group(*proposed.personId);
            wrotePerson = true;
        }
    }
    // The two last-time ways are the ones taken over. A date answered in another way leaves the
    // way and the days as prepared.
    if (proposed.date && proposed.date->way == DateAnswer::Way::lastOn) {
        a.way = FormWay::lastOn;
        a.lastOn = proposed.date->date;
    } else if (proposed.date && proposed.date->way == DateAnswer::Way::lastAgo) {
        a.way = FormWay::lastAgo;
        a.lastAgo = proposed.date->duration;
    }
    const auto& unsure = proposed.unsure;
    // Starting from empty guesses keeps marks of an earlier proposal from surviving a second call.
    guesses_ = {};
    if (names(unsure, "title"))
        guesses_.title = proposed.title;
    if (names(unsure, "category"))
        guesses_.category = proposed.category;
    if (names(unsure, "comesBack"))
        guesses_.comesBack = proposed.comesBack;
    if (names(unsure, "every"))
        guesses_.every = proposed.every;
    if (names(unsure, "mode"))
        guesses_.mode = proposed.mode;
    // Without the check on wrotePerson, a preset contact who is also the proposed person would
    // show as a guess, though the preset chose them.
    if (names(unsure, "personId") && wrotePerson)
        guesses_.person = proposed.personId;
    if (names(unsure, "date"))
        guesses_.date = proposed.date;
}

// A duration among the usual choices is stored as such, and every and unit stay untouched because
// everyDuration() does not read them then. Another one becomes a count and a single unit.
void ThingFormState::setRhythm(const DateDuration& duration) {
    const auto& usual = rules_.rhythm.choices;
    if (std::find(usual.begin(), usual.end(), duration) != usual.end()) {
        answers_.rhythm.usual = duration;
        return;
    }
    answers_.rhythm = FormRhythm::other();
    // The largest unit present wins and smaller parts are dropped: outside the usual choices, 1
    // year and 6 months becomes every 1 year.
    if (duration.years >= 1) {
        answers_.every = duration.years;
        answers_.unit = FormUnit::years;
    } else if (duration.months >= 1) {
        answers_.every = duration.months;
        answers_.unit = FormUnit::months;
    } else if (duration.weeks >= 1) {
        answers_.every = duration.weeks;
        answers_.unit = FormUnit::weeks;
    } else {
        // An empty duration ends up here and becomes 1 day, so the count is at least 1.
        answers_.every = std::max<std::int64_t>(duration.days, 1);
        answers_.unit = FormUnit::days;
    }
}

std::optional<CalendarDate> ThingFormState::dueOfEntry(const std::string& trackerId) const {
    const auto entry = model_.entry(trackerId);
    // None can mean an unlisted thing or a cycle without a due day; load() treats both alike.
    return entry ? entry->cycle().dueDate : std::nullopt;
}

} // namespace norvalle
