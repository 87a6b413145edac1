/*
 * Decides what should happen to an own event and its calendar copy, either of which may be
 * missing. decide branches on presence first: without a base only the copy's removal is in
 * question, without a copy only the base's deletion. When both exist, FollowVerdict weighs their
 * moments and change times, with one callback per direction.
 */
#include "core/bookings/CopyFollow.hpp"

#include "core/bookings/FollowVerdict.hpp"

namespace norvalle::CopyFollow {

std::string Action::name() const {
    // Indexed by the variant's position, so a new alternative in value needs its name at the same
    // place.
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
    // A base without bookedOn has no such limit. With bookedOn 10 May, a copy on 9 May is too
    // early, while one on 10 May is accepted.
    bool beforeBooking = base.bookedOn && copy.date < *base.bookedOn;
    if (base.date < input.today || beforeBooking) {
        return {Action::none(), Agreement{base.moment(), copy.moment()}};
    }
    return {Action::moveBase(copy.moment()), Agreement{copy.moment(), copy.moment()}};
}

Decision withoutBase(const Input& input) {
    // The copy goes only if it still stands where both sides last agreed; one moved since then, or
    // never agreed on, is left in place.
    if (input.copy && input.last && input.copy->moment() == input.last->event) {
        return {Action::removeCopy(), std::nullopt};
    }
    return {Action::none(), std::nullopt};
}

Decision withoutCopy(const Input& input, const Base& base) {
    // A missing copy deletes the base only if there was an agreement, the calendar can be read and
    // the base is not past; a base dated today still counts.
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
    const FollowVerdict::Sides sides{
        .agree = copy.moment() == base.moment(),
        .ours = base.moment(),
        .oursUpdatedAt = base.updatedAt,
        .theirs = copy.moment(),
        .theirsModifiedAt = copy.modifiedAt,
    };
    return FollowVerdict::decided<Decision>(
        sides, input.last, [&] { return copyFollowsBase(base); },
        [&] { return baseFollowsCopy(input, base, copy); });
}

} // namespace norvalle::CopyFollow
