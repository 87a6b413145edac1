/*
 * Decides what should happen when a booking and its linked calendar event may have drifted apart.
 * decide first settles the cases that need no comparison, a past booking and a missing event, then
 * hands both moments to FollowVerdict with one callback per direction. Each result pairs an action
 * with the agreement to keep for the next judgement.
 */
#include "core/bookings/BookingFollow.hpp"

#include "core/bookings/FollowVerdict.hpp"

namespace norvalle::BookingFollow {

std::string Action::name() const {
    // Indexed by the variant's position, so the order must match the alternatives of value:
    // CancelBooking is index 3 and gives "cancelBooking".
    static constexpr const char* names[] = {"rescheduleBooking", "moveEvent", "none",
                                            "cancelBooking"};
    return names[value.index()];
}

const Moment* Action::moment() const {
    if (const auto* reschedule = std::get_if<RescheduleBooking>(&value)) {
        return &reschedule->moment;
    }
    if (const auto* move = std::get_if<MoveEvent>(&value)) {
        return &move->moment;
    }
    return nullptr;
}

namespace {

std::string effectiveTime(const Input& input) {
    return input.booking.time.value_or(input.defaultTime);
}

Moment bookingMoment(const Input& input) {
    return {input.booking.date, input.booking.time};
}

Decision eventFollowsBooking(const Input& input) {
    Moment target{input.booking.date, effectiveTime(input)};
    // The two sides may differ here: a booking without a time and a default of 09:00 are stored as
    // no time for the booking and 09:00 for the event.
    return {Action::moveEvent(target), Agreement{bookingMoment(input), target}};
}

// A move in the calendar to a day before the booking was made is not taken over.
Decision bookingFollowsEvent(const Input& input, const Event& event) {
    if (event.date < input.booking.bookedOn) {
        return {Action::none(), input.last};
    }
    Moment moment = event.moment();
    return {Action::rescheduleBooking(moment), Agreement{moment, moment}};
}

} // namespace

Decision decide(const Input& input) {
    if (input.booking.date < input.today) {
        return {Action::none(), input.last};
    }
    if (!input.event) {
        if (!input.last) {
            return {Action::none(), std::nullopt};
        }
        // Only a readable calendar proves the event gone; otherwise last is kept, so a later call
        // can still cancel.
        if (input.calendarVisible) {
            return {Action::cancelBooking(), std::nullopt};
        }
        return {Action::none(), input.last};
    }
    const Event& event = *input.event;
    // A booking without a time agrees with an event at the default time.
    const FollowVerdict::Sides sides{
        .agree =
            event.date == input.booking.date && event.time && *event.time == effectiveTime(input),
        .ours = bookingMoment(input),
        .oursUpdatedAt = input.booking.updatedAt,
        .theirs = event.moment(),
        .theirsModifiedAt = event.modifiedAt,
    };
    return FollowVerdict::decided<Decision>(
        sides, input.last, [&] { return eventFollowsBooking(input); },
        [&] { return bookingFollowsEvent(input, event); });
}

} // namespace norvalle::BookingFollow
