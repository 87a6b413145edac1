// Toasts and the action step of the follow-ups.
#include "app/model/calendar/FollowSteps.hpp"

#include "app/model/calendar/EventMoment.hpp"
#include "app/presentation/UnbrokenText.hpp"

namespace norvalle {
namespace {

// Carries out the shared end of a follow-up: it runs an action on a tracker, reports whether that
// had an effect, and shows toasts with an undo button. The effect is found by comparing the
// tracker's occurrences before and after, not by trusting that the action was accepted. Both
// snapshots are gathered in record order, so they can be compared element by element.
std::vector<Occurrence> trackerOccurrencesOf(const GlobalState& state,
                                             const std::string& trackerId) {
    std::vector<Occurrence> occurrences;
    for (const auto& [id, record] : state.occurrences)
        if (record.value.trackerId == trackerId)
            occurrences.push_back(record.value.occurrence);
    return occurrences;
}

} // namespace

void showMomentToast(CalendarContext& context, const char* timedKey, const char* dayKey,
                     const std::string& title, CalendarDate day,
                     const std::optional<std::string>& time) {
    // A toast that wraps breaks around the day and the time, never inside them.
    std::vector<std::string> arguments{title, unbroken(context.texts.dates().shortText(day))};
    // Read once, because the phrase key and the number of arguments must agree: three arguments go
    // with `timedKey`, two with `dayKey`.
    const std::optional<std::string> readable = readableTime(time);
    if (readable)
        arguments.push_back(unbroken(context.texts.dates().timeText(*readable)));
    context.toasts.show(context.texts.phrases().sentence(readable ? timedKey : dayKey, arguments),
                        std::nullopt, Toast::Button::undo);
}

void showRemovedToast(CalendarContext& context, const std::string& title) {
    context.toasts.show(context.texts.phrases().sentence("toast.removedFromAgenda", {title}),
                        std::nullopt, Toast::Button::undo);
}

// The pointer leads into the state's own record and does not keep it alive, so look it up again
// after an action that may remove the tracker.
const Tracker* trackerIn(const GlobalState& state, const std::string& trackerId) {
    auto found = state.trackers.find(trackerId);
    return found == state.trackers.end() ? nullptr : &found->second.value;
}

bool performFollowed(CalendarContext& context, const Action& action, const std::string& trackerId,
                     const std::optional<BookingEvents::Moment>& shownAt,
                     const std::optional<std::string>& eventId) {
    // A copy taken before the action runs; a reference into the state would show the new values
    // and hide the change.
    const std::vector<Occurrence> before = trackerOccurrencesOf(context.host.state(), trackerId);
    if (!context.host.performAction(action, trackerId, true, shownAt, eventId))
        return false;
    return trackerOccurrencesOf(context.host.state(), trackerId) != before;
}

} // namespace norvalle
