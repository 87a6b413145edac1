/*
 * Tells whether a drop of some kind may land on a day or moment, given a reference, and which kind
 * replaces it when it may not; days and moments share one template.
 */
#include "core/agenda/WeekDrop.hpp"

namespace norvalle {

namespace {

bool looksBack(WeekDrop kind) {
    return kind == WeekDrop::done || kind == WeekDrop::complete;
}

template <typename Point> bool allowsAt(WeekDrop kind, const Point& point, const Point& reference) {
    return looksBack(kind) ? point <= reference : point >= reference;
}

// The replacement fits wherever the first kind was refused: `done` a day after the reference
// becomes `replan`, which accepts later days.
WeekDrop redirected(WeekDrop kind) {
    return looksBack(kind) ? WeekDrop::replan : WeekDrop::complete;
}

} // namespace

bool allows(WeekDrop kind, CalendarDate day, CalendarDate reference) {
    return allowsAt(kind, day, reference);
}

bool allows(WeekDrop kind, const LocalDateTime& moment, const LocalDateTime& reference) {
    return allowsAt(kind, moment, reference);
}

WeekDrop resolved(WeekDrop kind, CalendarDate day, CalendarDate reference) {
    return allows(kind, day, reference) ? kind : redirected(kind);
}

WeekDrop resolved(WeekDrop kind, const LocalDateTime& moment, const LocalDateTime& reference) {
    return allows(kind, moment, reference) ? kind : redirected(kind);
}

} // namespace norvalle
