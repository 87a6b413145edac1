#pragma once

#include "app/model/agenda/YearEvents.hpp"
#include "app/screens/YearTimeline.hpp"
#include "core/agenda/YearEventPlacement.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The long calendar events of the year frieze as grey capsules stacked on lines, each
// with its title inside, after, before or nowhere, in points from the timeline's start.
namespace norvalle {

struct YearEventCapsule {
    static constexpr double height = 14;
    static constexpr double shortest = 4;
    static constexpr double linePitch = 22;
    static constexpr double firstTop = 9;

    // The event drawn: the first of the year events with the placement's id.
    std::size_t event = 0;
    double left = 0;
    double right = 0;
    std::int64_t line = 0;
    YearEventPlacement::Title title = YearEventPlacement::Title::hidden;
    std::optional<double> titleX;

    // The capsule's top within the events band.
    double top() const { return linePitch * static_cast<double>(line) + firstTop; }
    bool operator==(const YearEventCapsule&) const = default;
};

struct YearEventsLayout {
    std::vector<YearEventCapsule> capsules;
    std::int64_t lines = 0;

    // `title` gives an event's title as shown (masked or not), `measure` its width.
    static YearEventsLayout make(const std::vector<YearEvent>& events, const YearTimeline& timeline,
                                 const std::function<std::string(const YearEvent&)>& title,
                                 const std::function<double(const std::string&)>& measure);
};

} // namespace norvalle
