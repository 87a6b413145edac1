// The slot rules of the week grid.
#include "app/content/SlotRules.hpp"

#include "app/content/ContentFile.hpp"
#include "core/calendar/TimeOfDay.hpp"
#include "core/json/JSONCodec.hpp"

#include <stdexcept>

namespace norvalle {

SlotRules SlotRules::fromJSON(const JSONValue& json) {
    SlotRules rules;
    rules.weekHours = requiredMember<WeekHours>(json, "weekHours");
    rules.durationMinutes = requiredMember<std::int64_t>(json, "durationMinutes");
    rules.defaultStart = requiredMember<std::string>(json, "defaultStart");
    rules.stepMinutes = requiredMember<std::int64_t>(json, "stepMinutes");
    const WeekHours& hours = rules.weekHours;
    if (hours.start < 0 || hours.start >= hours.end || hours.end > 23)
        throw std::runtime_error("slots: the week hours are out of range");
    if (rules.durationMinutes <= 0 || rules.stepMinutes <= 0)
        throw std::runtime_error("slots: the duration and the step must be positive");
    if (!parseTimeOfDay(rules.defaultStart))
        throw std::runtime_error("slots: the default start is not a time of day");
    return rules;
}

SlotRules SlotRules::load(const std::filesystem::path& resourceFolder) {
    const std::filesystem::path path = resourceFolder / "slots.json";
    const JSONValue json = ContentFile::readRequired(path);
    try {
        return fromJSON(json);
    } catch (const std::exception& error) {
        throw std::runtime_error(path.string() + ": " + error.what());
    }
}

} // namespace norvalle
