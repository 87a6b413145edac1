// Registering, running and announcing state steps.
#include "app/model/state/StateUndo.hpp"

#include "app/model/state/ChangedThings.hpp"
#include "core/merge/Restore.hpp"

namespace norvalle {

const std::set<std::string, std::less<>> StateUndo::collections{
    "contacts",    "groups",  "groupMembers", "categories", "trackers",
    "occurrences", "anchors", "events",       "settings"};

StateUndo::StateUndo(const StateOwner& owner, Commit& commit, ToastShelf& toasts,
                     const LocaleTexts& texts, Follow follow)
    : owner_(owner), commit_(commit), toasts_(toasts), texts_(texts), follow_(std::move(follow)) {}

void StateUndo::registerStep(ChangeWrapper::Step step) {
    if (!manager_)
        return;
    // The manager files it: a step of its own between operations, into the running
    // step's opposite while an undo or redo runs.
    manager_->registerStep([this, step = std::move(step)] { run(step); });
}

AgendaUndo oppositeAgendaUndo(const AgendaUndo& undo) {
    AgendaUndo opposite = undo;
    if (!undo.movedFrom) {
        // Without a move, only the direction flips; the day and time stay as they are.
        opposite.writesOnUndo = !undo.writesOnUndo;
        return opposite;
    }
    // The two moments trade places: an undo to 10:00 moved from 09:00 becomes one to 09:00 moved
    // from 10:00, so applying this twice gives the first undo back.
    opposite.day = undo.movedFrom->day;
    opposite.time = undo.movedFrom->time;
    opposite.movedFrom = AgendaUndo::Moment{undo.day, undo.time};
    return opposite;
}

void StateUndo::run(const ChangeWrapper::Step& step) {
    const bool redoing = manager_ && manager_->isRedoing();
    // The hook runs before the commit, and the function it returns runs after it; either may be
    // empty.
    std::function<void()> afterRestore = aroundRestore_ ? aroundRestore_(step) : nullptr;
    // The restore works on the state being edited, not on a stored copy, and the commit is limited
    // to the step's keys.
    commit_(Commit::ScopedBody{
        step.keys, [&](GlobalState& edited, const std::string& stamp, const std::string& deviceId) {
            Restore::restore(step.before, step.after, stamp, deviceId, collections, edited);
        }});
    if (afterRestore)
        afterRestore();
    announce(step, redoing);
    std::vector<AgendaUndo> opposites;
    opposites.reserve(step.agendaUndos.size());
    for (const AgendaUndo& undo : step.agendaUndos)
        opposites.push_back(oppositeAgendaUndo(undo));
    // Sides swapped, keys unchanged: a step from A to B registers one from B to A. This has to
    // happen inside the run, while the manager still knows whether it is undoing or redoing.
    registerStep({step.after, step.before, step.keys, std::move(opposites)});
}

std::optional<std::string> StateUndo::title(const ChangeWrapper::Step& step,
                                            const std::string& trackerId) const {
    // The first match wins. A thing renamed from "A" to "B" is called "A" when undone and, with
    // the sides swapped, "B" when redone; one the step created is missing from `before` and found
    // in `after`.
    for (const GlobalState* state : {&step.before, &step.after, &owner_.state()}) {
        if (auto found = state->trackers.find(trackerId); found != state->trackers.end())
            return found->second.value.title;
    }
    return std::nullopt;
}

void StateUndo::announce(const ChangeWrapper::Step& step, bool redoing) {
    const std::set<std::string> things = changedThingIds(step.before, step.after);
    std::optional<std::string> title;
    if (things.size() == 1)
        title = this->title(step, *things.begin());
    const Phrases& phrases = texts_.phrases();
    std::string message;
    // A single changed thing whose title is found nowhere gets the general wording as well.
    if (title)
        message = phrases.sentence(redoing ? "toast.redone" : "toast.undone", {*title});
    else
        message = phrases.text(redoing ? "toast.redoneAny" : "toast.undoneAny");
    toasts_.show(std::move(message), std::nullopt,
                 redoing ? Toast::Button::undo : Toast::Button::redo);
    // Following depends on the count alone, so it happens even when no title was found.
    if (things.size() == 1 && follow_)
        follow_(*things.begin());
}

} // namespace norvalle
