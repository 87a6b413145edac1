#include "core/bookings/BookingFollow.hpp"

namespace norvalle::BookingFollow {

std::string Action::name() const {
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

Decision byStamps(const Input& input, const Event& event) {
    if (event.modifiedAt && input.booking.updatedAt < *event.modifiedAt) {
        return bookingFollowsEvent(input, event);
    }
    return eventFollowsBooking(input);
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
        if (input.calendarVisible) {
            return {Action::cancelBooking(), std::nullopt};
        }
        return {Action::none(), input.last};
    }
    const Event& event = *input.event;
    if (event.date == input.booking.date && event.time && *event.time == effectiveTime(input)) {
        return {Action::none(), Agreement{bookingMoment(input), event.moment()}};
    }
    if (!input.last) {
        return byStamps(input, event);
    }
    bool bookingChanged = bookingMoment(input) != input.last->booking;
    bool eventChanged = event.moment() != input.last->event;
    if (bookingChanged && !eventChanged) {
        return eventFollowsBooking(input);
    }
    if (eventChanged && !bookingChanged) {
        return bookingFollowsEvent(input, event);
    }
    if (!bookingChanged) {
        return {Action::none(), input.last};
    }
    return byStamps(input, event);
}

} // namespace norvalle::BookingFollow
