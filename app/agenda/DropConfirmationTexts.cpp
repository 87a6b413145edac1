// The words of the drop confirmations.
#include "app/agenda/DropConfirmationTexts.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/ActionTexts.hpp"

#include <optional>
#include <vector>

namespace norvalle {
namespace {

// Builds the title, message and confirm label of the drop dialogs from a pending record, without
// changing the model. The functions look up localized sentences, write days and times through
// dropWhenText, and join the message parts here, where a missing or empty part adds no stray
// space. For a move, a completion and a replan the last part comes from the model's
// comingBackText, which is given the actions in question; a pending place brings that part along
// in `then`.
std::string spaceJoined(const std::vector<std::optional<std::string>>& parts) {
    std::string message;
    for (const std::optional<std::string>& part : parts) {
        if (!part || part->empty())
            continue;
        if (!message.empty())
            message += ' ';
        message += *part;
    }
    return message;
}

// A missing time stays none instead of becoming an empty text, so the action built from it carries
// no time.
std::optional<std::string> timeText(const std::optional<WallTime>& time) {
    return time ? std::optional(time->text()) : std::nullopt;
}

Action bookAction(CalendarDate day, const std::optional<WallTime>& time) {
    return Action::book(day, timeText(time));
}

// The completion check comes first, so an edited completion of an appointment gets the completion
// title. A tracker the model has no entry for falls through to the plain title. The keys are
// string literals, so the returned pointer stays valid.
const char* moveTitleKey(const AppModel& model, const PendingMove& move) {
    if (move.action.kind() == Action::Kind::editCompletion)
        return "move.confirmTitleDone";
    const std::optional<Entry> entry = model.entry(move.trackerId);
    if (entry && entry->tracker().rule.mode == Mode::appointment)
        return "move.confirmTitleAppointment";
    return "move.confirmTitle";
}

} // namespace

ConfirmationWords moveConfirmationWords(const AppModel& model, const LocaleTexts& texts,
                                        const PendingMove& move) {
    const Phrases& phrases = texts.phrases();
    // The sentence takes its arguments by position: the old day and time first, the new ones
    // second.
    return {phrases.sentence(moveTitleKey(model, move), {move.title}),
            spaceJoined({phrases.sentence("move.confirmMessage",
                                          {dropWhenText(texts, move.fromDay, move.fromTime),
                                           dropWhenText(texts, move.day, move.time)}),
                         model.comingBackText({move.action}, move.trackerId)}),
            phrases.text("move.confirm")};
}

ConfirmationWords completionConfirmationWords(const AppModel& model, const LocaleTexts& texts,
                                              const PendingCompletion& completion) {
    const Phrases& phrases = texts.phrases();
    // The complete action is built here just to ask the model for the coming back text; nothing is
    // completed by it.
    return {phrases.sentence("complete.confirmTitle", {completion.title}),
            spaceJoined(
                {phrases.sentence("complete.confirmMessage",
                                  {dropWhenText(texts, completion.day, completion.time)}),
                 model.comingBackText({Action::complete(completion.day, timeText(completion.time))},
                                      completion.trackerId)}),
            phrases.text("action.done")};
}

ConfirmationWords placeConfirmationWords(const LocaleTexts& texts, const PendingPlace& place) {
    const Phrases& phrases = texts.phrases();
    // `isTask` picks the title, message and confirm keys alike, so the three must be changed
    // together to keep the dialog speaking of one thing.
    return {
        phrases.sentence(place.isTask ? "drop.ask.planTitle" : "drop.ask.bookTitle", {place.title}),
        spaceJoined(
            {phrases.sentence(place.isTask ? "drop.ask.planMessage" : "drop.ask.bookMessage",
                              {dropWhenText(texts, place.day, place.time)}),
             place.then}),
        phrases.text(place.isTask ? "drop.ask.planConfirm" : "drop.ask.bookConfirm")};
}

ConfirmationWords replanConfirmationWords(const AppModel& model, const LocaleTexts& texts,
                                          const PendingReplan& replan) {
    const Phrases& phrases = texts.phrases();
    const DoneSlot& done = replan.done;
    // The message has up to three parts: the old slot being taken back, the new day and time, and
    // when the thing comes back. The model gets both actions in one list, the taking back before
    // the booking. The booking action is used for tasks as well; `isTask` changes the wording
    // alone.
    return {phrases.sentence("notDone.confirmTitle", {done.title}),
            spaceJoined(
                {phrases.sentence("notDone.confirmMessage",
                                  {dropWhenText(texts, done.day, done.start)}),
                 phrases.sentence(replan.isTask ? "drop.ask.planMessage" : "drop.ask.bookMessage",
                                  {dropWhenText(texts, replan.day, replan.time)}),
                 model.comingBackText(
                     {Action::notDone(done.occurrenceId), bookAction(replan.day, replan.time)},
                     done.trackerId)}),
            phrases.text(replan.isTask ? "drop.ask.planConfirm" : "drop.ask.bookConfirm")};
}

} // namespace norvalle
