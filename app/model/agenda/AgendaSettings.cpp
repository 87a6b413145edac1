/*
 * Looks the setting up, decodes its JSON text and checks the range, giving the caller's fallback
 * whenever one of these three steps fails.
 */
#include "app/model/agenda/AgendaSettings.hpp"

#include "core/json/JSONCodec.hpp"

#include <exception>

namespace norvalle::AgendaSettings {

WeekHours weekHours(const GlobalState& state, const WeekHours& fallback) {
    auto record = state.settings.find(std::string(WeekHours::settingKey));
    if (record == state.settings.end())
        return fallback;
    try {
        const auto hours = JSONValue::parse(record->second.value).decoded<WeekHours>();
        // Text can decode without error and still hold hours out of range.
        return hours.isValid() ? hours : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

} // namespace norvalle::AgendaSettings
