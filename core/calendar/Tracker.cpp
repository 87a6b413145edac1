#include "core/calendar/Tracker.hpp"

#include "core/base/HashCombine.hpp"
#include "core/text/TextEquality.hpp"

std::size_t
std::hash<norvalle::Tracker>::operator()(const norvalle::Tracker& tracker) const noexcept {
    std::size_t seed = 0;
    norvalle::hashCombine(seed, tracker.id);
    norvalle::hashCombine(seed, tracker.entryId);
    norvalle::hashCombine(seed, tracker.title);
    norvalle::hashCombine(seed, tracker.category);
    norvalle::hashCombine(seed, tracker.contactId);
    norvalle::hashCombine(seed, tracker.groupId);
    norvalle::hashCombine(seed, tracker.forWhom);
    norvalle::hashCombine(seed, tracker.startDate);
    norvalle::hashCombine(seed, tracker.state);
    norvalle::hashCombine(seed, tracker.rule);
    norvalle::hashCombine(seed, tracker.leadTimeDays);
    norvalle::hashCombine(seed, tracker.note);
    return seed;
}

bool norvalle::Tracker::operator==(const Tracker& other) const {
    return text::sameText(id, other.id) && text::sameText(entryId, other.entryId) &&
           text::sameText(title, other.title) && text::sameText(category, other.category) &&
           text::sameText(contactId, other.contactId) && text::sameText(groupId, other.groupId) &&
           text::sameText(forWhom, other.forWhom) && startDate == other.startDate &&
           state == other.state && rule == other.rule && leadTimeDays == other.leadTimeDays &&
           text::sameText(note, other.note);
}
