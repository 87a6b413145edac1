// The thing form's reads: what it edits, its answers as the core reads them, the
// questions, the draft with its engine input, the save check and the guesses.
#include "app/editor/ThingFormState.hpp"

#include "app/editor/FormTexts.hpp"
#include "app/model/AppModel.hpp"
#include "core/calendar/EngineApply.hpp"
#include "core/calendar/EngineCycle.hpp"
#include "core/calendar/EngineError.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// Used for the save check, so a title or first name made of spaces and tabs counts as missing.
std::string trimmedSpacesAndTabs(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

// The answers set here are starting values until open() fills them from the origin. The model must
// already be able to tell today's date.
ThingFormState::ThingFormState(AppModel& model, const LocaleTexts& texts, const FormRules& rules,
                               Origin origin, std::optional<ProposedAnswers> proposed)
    : model_(model), texts_(texts), rules_(rules), origin_(std::move(origin)),
      proposed_(std::move(proposed)) {
    answers_.rhythm.usual = rules_.rhythm.preset;
    answers_.waitDays = rules_.waitDays.preset;
    answers_.within = rules_.within.preset;
    answers_.lastAgo = rules_.lastAgo.preset;
    const CalendarDate today = model_.today();
    answers_.before = answers_.lastOn = answers_.validUntil = today;
}

// The callback works on a copy, which lets old and new answers be compared. A callback that
// changes nothing in effect does not reach the listeners.
void ThingFormState::edit(const std::function<void(FormAnswers&)>& change) {
    FormAnswers changedAnswers = answers_;
    change(changedAnswers);
    // Has to be worked out before the move below, while answers_ still holds the old value.
    const bool stopsComingBack = answers_.recurs && !changedAnswers.recurs;
    if (changedAnswers == answers_)
        return;
    answers_ = std::move(changedAnswers);
    // The way is read after the change, so a callback that turns recurring off and picks a last
    // time in one go also ends at within.
    if (stopsComingBack && (answers_.way == FormWay::lastOn || answers_.way == FormWay::lastAgo))
        answers_.way = FormWay::within;
    tellChange();
}

void ThingFormState::tellChange() {
    // A listener must not add another listener while being called: growing the vector would
    // invalidate this loop's iterators.
    for (const auto& listener : listeners_)
        listener();
}

std::optional<Tracker> ThingFormState::tracker() const {
    if (!origin_.existing)
        return std::nullopt;
    // The live entry goes first, so changes made elsewhere while the form is open show up here and
    // in what is built on it, such as baseRule() and the saving.
    if (const auto entry = model_.entry(origin_.existing->id))
        return entry->tracker();
    return origin_.existing;
}

// An existing thing is judged by its entryId, a new one by its template. A template without a
// suggestion id still makes an own thing.
bool ThingFormState::isOwn() const {
    if (origin_.existing)
        return !origin_.existing->entryId;
    return !origin_.base || !origin_.base->suggestionId;
}

std::optional<CalendarDate> ThingFormState::lastDone() const {
    if (!origin_.existing)
        return std::nullopt;
    const auto entry = model_.entry(origin_.existing->id);
    return entry ? entry->cycle().lastDoneOn : std::nullopt;
}

// The live rule of an existing thing comes first, then the template's; a thing started from a
// typed title has none.
std::optional<Rule> ThingFormState::baseRule() const {
    if (const auto edited = tracker())
        return edited->rule;
    if (origin_.base)
        return origin_.base->rule;
    return std::nullopt;
}

DateDuration ThingFormState::everyDuration() const {
    // A usual interval hides the free count. Otherwise the count is clamped: 0 becomes 1 and 5000
    // becomes 999.
    if (answers_.rhythm.usual)
        return *answers_.rhythm.usual;
    const std::int64_t count = std::clamp<std::int64_t>(answers_.every, 1, 999);
    switch (answers_.unit) {
    case FormUnit::days:
        return DateDuration::make(0, 0, 0, count);
    case FormUnit::weeks:
        return DateDuration::make(0, 0, count, 0);
    case FormUnit::months:
        return DateDuration::make(0, count, 0, 0);
    case FormUnit::years:
        break;
    }
    return DateDuration::make(count, 0, 0, 0);
}

// Each way has its own stored value and only the current one is read, so switching ways back and
// forth loses nothing the user entered.
DateAnswer ThingFormState::dateAnswer() const {
    switch (answers_.way) {
    case FormWay::within:
        return DateAnswer::within(answers_.within);
    case FormWay::before:
        return DateAnswer::before(answers_.before);
    case FormWay::lastOn:
        return DateAnswer::lastOn(answers_.lastOn);
    case FormWay::lastAgo:
        return DateAnswer::lastAgo(answers_.lastAgo);
    case FormWay::asap:
        break;
    }
    return DateAnswer::asap();
}

// Gathers what the question and the draft are both made from, so the two rest on the same answers.
ThingAnswers ThingFormState::thingAnswers() const {
    ThingAnswers result;
    result.base = baseRule();
    result.isOwn = isOwn();
    // History comes from the model's record, while lastDone below is the day in the form's field,
    // whichever way is current.
    result.hasHistory = lastDone().has_value();
    result.comesBack = answers_.recurs;
    result.every = everyDuration();
    result.mode = answers_.mode;
    result.waitDays = answers_.waitDays;
    result.date = dateAnswer();
    result.lastDone = answers_.lastOn;
    result.validUntil = answers_.validUntil;
    return result;
}

DateQuestion ThingFormState::dateQuestion() const {
    return DateQuestion::make(thingAnswers());
}

// Made anew on every call, so a draft held across an edit() no longer matches the answers.
ThingDraft ThingFormState::draft() const {
    return ThingDraft::make(thingAnswers(), model_.today());
}

EngineInput ThingFormState::draftInput(const ThingDraft& draft) const {
    EngineInput input;
    const std::optional<Tracker> edited = tracker();
    if (edited) {
        // Only the rule is replaced on an existing thing; an edited title or category does not
        // enter this input.
        input = model_.engineInput(*edited);
        input.tracker.rule = draft.rule;
    } else {
        input.today = model_.today();
        // The new thing has no id yet, so a fixed one stands in for the calculation.
        input.tracker.id = "draft";
        input.tracker.title = answers_.title;
        input.tracker.category = answers_.category;
        input.tracker.startDate = input.today;
        input.tracker.state = TrackerState::active;
        input.tracker.rule = draft.rule;
        if (origin_.base)
            input.tracker.entryId = origin_.base->suggestionId;
    }
    if (edited && draft.lastDone) {
        // The rule is already the draft's at this point, so the last time is applied under the new
        // rule. If the engine throws, the assignment does not happen and the recorded occurrences
        // remain.
        try {
            input.occurrences = Engine::apply(Action::setLastTime(*draft.lastDone), input,
                                              [] { return std::string("draft"); });
        } catch (const EngineError&) {
            // The preview then shows the thing without the new last time.
        }
    }
    // The key comes from the draft's schedule, which may differ from the stored one. A draft
    // without a due day leaves the model's anchors as they are.
    if (draft.dueDate)
        input.anchors[anchorKey(draft.rule.schedule)] = *draft.dueDate;
    return input;
}

// The order of the pushes is the order of the steps. A new ready-made thing on an interval, in
// task mode and with a date question, gives who, often, date.
std::vector<FormStep> ThingFormState::steps(const ThingDraft& draft) const {
    std::vector<FormStep> steps;
    if (!isNewSuggestion())
        steps.push_back(FormStep::what);
    steps.push_back(FormStep::who);
    // Once a last time is recorded, an own thing is no longer asked whether it comes back.
    if (isOwn() && !lastDone())
        steps.push_back(FormStep::recurs);
    // This and the wait step follow the draft's rule, not the raw answers.
    if (draft.rule.schedule.kind() == Schedule::Kind::interval)
        steps.push_back(FormStep::often);
    if (isOwn())
        steps.push_back(FormStep::appointment);
    if (draft.rule.mode == Mode::appointment)
        steps.push_back(FormStep::wait);
    if (dateQuestion().kind != DateQuestion::Kind::none)
        steps.push_back(FormStep::date);
    return steps;
}

bool ThingFormState::isWithinStoredRange(const ThingDraft& draft) {
    const auto readable = [](const std::optional<CalendarDate>& day) {
        // A missing day passes, and both limits are themselves allowed.
        return !day || (*day >= CalendarDate::distantPast && *day <= CalendarDate::distantFuture);
    };
    return readable(draft.dueDate) && readable(draft.lastDone);
}

bool ThingFormState::canSave() const {
    // A new ready-made thing is exempt because saveNew() takes its title from the template.
    if (!isNewSuggestion() && trimmedSpacesAndTabs(answers_.title).empty())
        return false;
    if (answers_.choice.kind == FormChoice::Kind::newContact &&
        trimmedSpacesAndTabs(answers_.newFirstName).empty())
        return false;
    return isWithinStoredRange(draft());
}

std::optional<FormField> ThingFormState::focusTarget() const {
    // A new ready-made thing has no title step, so the focus goes to the field of the current date
    // way; as soon as possible has no field to focus.
    if (!isNewSuggestion())
        return FormField::title;
    switch (answers_.way) {
    case FormWay::within:
        return FormField::within;
    case FormWay::before:
        return FormField::before;
    case FormWay::lastOn:
        return FormField::lastOn;
    case FormWay::lastAgo:
        return FormField::lastAgo;
    case FormWay::asap:
        break;
    }
    return std::nullopt;
}

bool ThingFormState::isChosen(const std::string& id) const {
    const FormChoice& choice = answers_.choice;
    // The kind is checked as well as the id, so an id left in a choice of the user or a new
    // contact does not count as chosen.
    return (choice.kind == FormChoice::Kind::contact || choice.kind == FormChoice::Kind::group) &&
           choice.id == id;
}

std::optional<ThingFormState::CatalogNote> ThingFormState::catalogNote() const {
    if (isNew()) {
        if (origin_.base && origin_.base->note)
            return CatalogNote{*origin_.base->note, origin_.base->image};
        return std::nullopt;
    }
    // The origin can be read here because isNew() has ruled out an absent existing thing.
    if (const auto entry = model_.catalogEntry(*origin_.existing); entry && entry->note)
        return CatalogNote{*entry->note, entry->image};
    return std::nullopt;
}

std::optional<std::string> ThingFormState::previewSentence(const ThingDraft& draft) const {
    Cycle cycle;
    try {
        // The sentence rests on the same engine input the draft would give, and a refusal by the
        // engine ends in no sentence instead of an error.
        cycle = Engine::cycle(draftInput(draft));
    } catch (const EngineError&) {
        return std::nullopt;
    }
    if (!cycle.dueDate)
        return std::nullopt;
    const Phrases& phrases = texts_.phrases();
    // The wording follows the draft's mode, also where two statuses share a branch below.
    const bool task = draft.rule.mode == Mode::task;
    const auto dayText = [&](CalendarDate day) { return texts_.dates().longDayMonthYearText(day); };
    const std::string due = phrases.sentence("add.previewBefore", {dayText(*cycle.dueDate)});
    switch (cycle.status) {
    case Status::toBook:
    case Status::toDo:
        return due + " " + phrases.text(task ? "add.previewNowTask" : "add.previewNowAppointment");
    case Status::overdue:
        // The late sentence names the end of the moment when the cycle has one, and the due day
        // otherwise. It stands alone, without the due sentence.
        return phrases.sentence(task ? "add.previewLateTask" : "add.previewLateAppointment",
                                {dayText(cycle.momentEnd.value_or(*cycle.dueDate))});
    case Status::scheduled:
        // Without a day to book from there is nothing to remind of, so the due sentence stands
        // alone.
        if (!cycle.bookFrom)
            return due;
        return due + " " +
               phrases.sentence(task ? "add.previewRemind" : "add.previewRemindAppointment",
                                {dayText(*cycle.bookFrom)});
    default:
        return std::nullopt;
    }
}

std::vector<std::int64_t> ThingFormState::waitChoices() const {
    std::vector<std::int64_t> choices = rules_.waitDays.choices;
    // With choices of 7, 14 and 30 and a current 10, the result is 7, 10, 14, 30. A current value
    // already listed leaves the rules' own order.
    if (std::find(choices.begin(), choices.end(), answers_.waitDays) == choices.end()) {
        choices.push_back(answers_.waitDays);
        std::sort(choices.begin(), choices.end());
    }
    return choices;
}

std::optional<std::string> ThingFormState::joinedGroupName() const {
    if (!isNew() || !origin_.preset || origin_.preset->kind != Recipient::Kind::group)
        return std::nullopt;
    // The group is looked up afresh, as saveNew() does, so the name disappears once the group is
    // gone.
    const auto group = model_.group(origin_.preset->id);
    if (!group)
        return std::nullopt;
    return groupName(*group, texts_.phrases());
}

bool ThingFormState::titleIsGuess() const {
    // Comparing values instead of keeping a flag means that typing the guessed title again makes
    // it a guess again.
    return guesses_.title && *guesses_.title == answers_.title;
}
bool ThingFormState::categoryIsGuess() const {
    return guesses_.category && *guesses_.category == answers_.category;
}
bool ThingFormState::comesBackIsGuess() const {
    return guesses_.comesBack && *guesses_.comesBack == answers_.recurs;
}
bool ThingFormState::everyIsGuess() const {
    // Compares the resulting duration, so it does not matter whether it came from a usual choice
    // or a free count.
    return guesses_.every && *guesses_.every == everyDuration();
}
bool ThingFormState::modeIsGuess() const {
    return guesses_.mode && *guesses_.mode == answers_.mode;
}
bool ThingFormState::personIsGuess() const {
    return guesses_.person && isChosen(*guesses_.person);
}
bool ThingFormState::dateIsGuess() const {
    // The answer depends on the current way, so switching to another way ends the guess until the
    // user switches back.
    return guesses_.date && *guesses_.date == dateAnswer();
}

bool ThingFormState::hasGuesses() const {
    return titleIsGuess() || categoryIsGuess() || comesBackIsGuess() || everyIsGuess() ||
           modeIsGuess() || personIsGuess() || dateIsGuess();
}

} // namespace norvalle
