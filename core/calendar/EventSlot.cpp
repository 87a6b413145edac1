/*
 * Turns pointer positions in the hour grid into event minutes. Positions are first made finite,
 * then snapped to a step and last held within limits. Clicks, snapped starts and drops share
 * startWithinHours, while dragging a range, moving and resizing set their own bounds. The snapping
 * helpers divide by the step, so their callers pass a fixed one or one raised by positiveStep.
 */
#include "core/calendar/EventSlot.hpp"

#include "core/calendar/EngineConfig.hpp"

#include <algorithm>
#include <cmath>

namespace norvalle {
namespace {

// Pointer minutes far beyond any day are clamped so that the integer arithmetic
// below stays exact.
constexpr double minutesLimit = 1e12;

double finiteMinutes(double minutes) {
    // Comparisons with NaN are false, so clamp would not replace it, and converting NaN to an
    // integer is undefined.
    if (std::isnan(minutes)) {
        return 0;
    }
    return std::clamp(minutes, -minutesLimit, minutesLimit);
}

std::int64_t positiveStep(std::int64_t step) {
    return std::max<std::int64_t>(step, 1);
}

std::int64_t snapDown(double minutes, std::int64_t step) {
    const auto whole = static_cast<std::int64_t>(std::trunc(finiteMinutes(minutes)));
    return whole / step * step;
}

std::int64_t snap(double minutes, std::int64_t step) {
    // Rounds to the nearest step, halves away from zero: 45 minutes in steps of 30 are 1.5 steps
    // and give 60.
    const double steps = std::round(finiteMinutes(minutes) / static_cast<double>(step));
    return static_cast<std::int64_t>(steps) * step;
}

std::int64_t startWithinHours(std::int64_t snapped, std::int64_t startHour, std::int64_t endHour,
                              std::int64_t length) {
    const std::int64_t first = startHour * 60;
    // With hours 8 to 18 and a length of 60, the latest start is 1020, so 1050 becomes 1020. An
    // event longer than the hours starts at the first hour.
    return std::min(std::max(endHour * 60 - length, first), std::max(snapped, first));
}

} // namespace

std::int64_t EventSlot::clickStart(std::int64_t startHour, std::int64_t endHour,
                                   std::int64_t length, double minutes) {
    return startWithinHours(snapDown(minutes, 30), startHour, endHour, length);
}

std::int64_t EventSlot::snappedStart(std::int64_t startHour, std::int64_t endHour,
                                     std::int64_t length, std::int64_t step, double minutes) {
    return startWithinHours(snap(minutes, positiveStep(step)), startHour, endHour, length);
}

std::int64_t EventSlot::dropStart(std::int64_t startHour, std::int64_t endHour, std::int64_t length,
                                  std::int64_t step, double minutes, double grabOffset) {
    // Each value is made finite before subtracting, as the difference of two infinities would be
    // NaN.
    return snappedStart(startHour, endHour, length, step,
                        finiteMinutes(minutes) - finiteMinutes(grabOffset));
}

double EventSlot::grabOffset(std::int64_t start, std::int64_t length, double minutes) {
    const double offset = finiteMinutes(minutes) - static_cast<double>(start);
    return offset >= 0 && offset <= static_cast<double>(length) ? offset : 0;
}

EventSlot EventSlot::dragRange(std::int64_t startHour, std::int64_t endHour, std::int64_t step,
                               double pressMinutes, double currentMinutes) {
    step = positiveStep(step);
    // The press rounds down to take in the step under the pointer, while the moving end goes to
    // the nearest step.
    const std::int64_t press = snapDown(pressMinutes, step);
    const std::int64_t current = snap(currentMinutes, step);
    const std::int64_t from =
        std::min(std::max(std::min(press, current), startHour * 60), endHour * 60 - step);
    // Dragging upwards keeps the pressed step selected: with step 30, a press at 100 and the
    // pointer at 40 give 30 to 120.
    const std::int64_t farEnd = press < current ? current : press + step;
    return {from, std::min(endHour * 60, std::max(from + step, farEnd))};
}

EventSlot EventSlot::moved(std::int64_t start, std::int64_t length, std::int64_t startHour,
                           std::int64_t endHour, std::int64_t step, double delta) {
    step = positiveStep(step);
    delta = finiteMinutes(delta);
    // Moves below half a step return the event unsnapped, so a slight jitter does not pull an
    // off-grid start onto the grid.
    if (std::abs(delta) < static_cast<double>(step) * 0.5) {
        return {start, start + length};
    }
    const std::int64_t latest = std::max(
        startHour * 60, std::min(endHour * 60 - step, EngineConfig::minutesPerDay - length));
    const std::int64_t snapped = snap(static_cast<double>(start) + delta, step);
    const std::int64_t from = std::min(std::max(snapped, startHour * 60), latest);
    // A long event may start before the first hour rather than end past midnight.
    const std::int64_t beforeMidnight =
        std::max<std::int64_t>(0, std::min(from, EngineConfig::minutesPerDay - length));
    return {beforeMidnight, beforeMidnight + length};
}

std::int64_t EventSlot::resizedEnd(std::int64_t start, std::int64_t step, double minutes) {
    step = positiveStep(step);
    // The end stays at least one step after the start, but midnight is applied last and wins over
    // that.
    return std::min(EngineConfig::minutesPerDay, std::max(snap(minutes, step), start + step));
}

JSONValue toJSON(const EventSlot& slot) {
    return jsonObjectOf(slot);
}

EventSlot fromJSON(const JSONValue& json, std::type_identity<EventSlot>) {
    return jsonRecordOf<EventSlot>(json);
}

} // namespace norvalle
