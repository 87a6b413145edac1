// The coming-back sentence of a proposed change, from an engine run on a copy.
#include "app/model/state/ComingBackSentence.hpp"

#include "app/presentation/UnbrokenText.hpp"
#include "core/agenda/ComingBack.hpp"
#include "core/calendar/EngineApply.hpp"
#include "core/calendar/EngineCycle.hpp"

#include <exception>

namespace norvalle {
namespace {

bool isCompletionLike(const Action& action) {
    return action.kind() == Action::Kind::complete || action.kind() == Action::Kind::editCompletion;
}

// The cycle once every action is applied; none on a refusal or when nothing follows.
std::optional<Cycle> cycleAfter(const std::vector<Action>& actions, EngineInput input,
                                bool completionLike) {
    // The counter keeps the made-up identifiers distinct within one run ("simulated-1",
    // "simulated-2"); they go no further than this copy of the input.
    int simulated = 0;
    const Engine::NewId newId = [&simulated] { return "simulated-" + std::to_string(++simulated); };
    try {
        // Each action is applied to the occurrences the one before it left. The input was taken by
        // value, so the caller's state stays as it was.
        for (const Action& action : actions)
            input.occurrences = Engine::apply(action, input, newId);
        // A completion asks for the cycle that now runs, a booking for the one that follows the
        // appointment.
        if (completionLike)
            return Engine::cycle(input);
        return Engine::cycleAfterAppointment(input);
    } catch (const std::exception&) {
        // A proposal the engine refuses has nothing to tell.
        return std::nullopt;
    }
}

} // namespace

bool comesBackBySchedule(const Tracker& tracker) {
    const Schedule& schedule = tracker.rule.schedule;
    switch (schedule.kind()) {
    case Schedule::Kind::interval:
    case Schedule::Kind::seasonal:
        return true;
    case Schedule::Kind::anchor:
        // std::get throws when the variant holds another alternative, so renew is read only under
        // the anchor kind.
        return std::get<Schedule::Anchor>(schedule.value).renew;
    case Schedule::Kind::once:
        return false;
    }
    // Reached only by a kind the switch does not list, which then counts as not coming back.
    // Leaving out a default label lets the compiler warn about such a kind.
    return false;
}

std::optional<std::string> comingBackSentence(const LocaleTexts& texts,
                                              const std::vector<Action>& actions,
                                              const EngineInput& input) {
    if (actions.empty())
        return std::nullopt;
    // The last action decides both the cycle asked for and the wording: a booking followed by a
    // completion is told as a completion.
    const bool completionLike = isCompletionLike(actions.back());
    if (!comesBackBySchedule(input.tracker)) {
        if (completionLike)
            return texts.phrases().text("drop.ask.once");
        return std::nullopt;
    }
    const std::optional<Cycle> cycle = cycleAfter(actions, input, completionLike);
    if (!cycle)
        return std::nullopt;
    const std::optional<ComingBack> comingBack = ComingBack::make(*cycle);
    if (!comingBack)
        return std::nullopt;
    // The question wraps around the day, never inside it.
    if (comingBack->toTheDay) {
        // Two choices pick one of four phrases: how exact the date is, and whether a completion or
        // a booking leads to it. A completion with an exact day takes "drop.ask.nextDay" and a day
        // with its month; a booking known only to the month takes "drop.ask.then" and a month with
        // its year.
        return texts.phrases().sentence(
            completionLike ? "drop.ask.nextDay" : "drop.ask.thenDay",
            {unbroken(texts.dates().longDayMonthText(comingBack->date))});
    }
    return texts.phrases().sentence(completionLike ? "drop.ask.next" : "drop.ask.then",
                                    {unbroken(texts.dates().monthYearText(comingBack->date))});
}

} // namespace norvalle
