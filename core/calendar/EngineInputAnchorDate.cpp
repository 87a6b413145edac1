// The anchor-date lookups of the engine input.
#include "core/calendar/EngineInput.hpp"

namespace norvalle {

std::optional<CalendarDate> EngineInput::anchorDate(std::string_view key) const {
    // The map compares with the default std::less<std::string>, which offers no lookup by
    // string_view, so the key is copied into a string first. The lookup adds no entry for an
    // unknown key.
    const auto found = anchors.find(std::string(key));
    if (found == anchors.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<CalendarDate> EngineInput::scheduleAnchorDate() const {
    const Schedule::Anchor* anchor = tracker.rule.schedule.asAnchor();
    if (anchor == nullptr) {
        return std::nullopt;
    }
    return anchorDate(anchor->key);
}

} // namespace norvalle
