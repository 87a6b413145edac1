#include "core/bookings/CopyFollow.hpp"

namespace norvalle::CopyFollow {

std::string Action::name() const {
    static constexpr const char* names[] = {"moveCopy", "moveBase", "none", "removeCopy",
                                            "deleteBase"};
    return names[value.index()];
}

const Moment* Action::moment() const {
    if (const auto* move = std::get_if<MoveCopy>(&value)) {
        return &move->moment;
    }
    if (const auto* move = std::get_if<MoveBase>(&value)) {
        return &move->moment;
    }
    return nullptr;
}

namespace {

Decision copyFollowsBase(const Base& base) {
    return {Action::moveCopy(base.moment()), Agreement{base.moment(), base.moment()}};
}

// A base in the past, or a copy moved before the booking was made, is not moved:
// the disagreement becomes the agreement, so it is not judged again.
Decision baseFollowsCopy(const Input& input, const Base& base, const Copy& copy) {
    bool beforeBooking = base.bookedOn && copy.date < *base.bookedOn;
    if (base.date < input.today || beforeBooking) {
        return {Action::none(), Agreement{base.moment(), copy.moment()}};
    }
    return {Action::moveBase(copy.moment()), Agreement{copy.moment(), copy.moment()}};
}

Decision byStamps(const Input& input, const Base& base, const Copy& copy) {
    if (copy.modifiedAt && base.updatedAt < *copy.modifiedAt) {
        return baseFollowsCopy(input, base, copy);
    }
    return copyFollowsBase(base);
}

Decision withoutBase(const Input& input) {
    if (input.copy && input.last && input.copy->moment() == input.last->event) {
        return {Action::removeCopy(), std::nullopt};
    }
    return {Action::none(), std::nullopt};
}

Decision withoutCopy(const Input& input, const Base& base) {
    if (input.last && input.calendarVisible && base.date >= input.today) {
        return {Action::deleteBase(), std::nullopt};
    }
    return {Action::none(), input.last};
}

} // namespace

Decision decide(const Input& input) {
    if (!input.base) {
        return withoutBase(input);
    }
    const Base& base = *input.base;
    if (!input.copy) {
        return withoutCopy(input, base);
    }
    const Copy& copy = *input.copy;
    if (copy.moment() == base.moment()) {
        return {Action::none(), Agreement{base.moment(), copy.moment()}};
    }
    if (!input.last) {
        return byStamps(input, base, copy);
    }
    bool baseChanged = base.moment() != input.last->booking;
    bool copyChanged = copy.moment() != input.last->event;
    if (baseChanged && !copyChanged) {
        return copyFollowsBase(base);
    }
    if (copyChanged && !baseChanged) {
        return baseFollowsCopy(input, base, copy);
    }
    if (!baseChanged) {
        return {Action::none(), input.last};
    }
    return byStamps(input, base, copy);
}

} // namespace norvalle::CopyFollow
