// The slot rules of the week grid.
#include "app/content/SlotRules.hpp"

#include "app/clock/WallTime.hpp"
#include "app/content/ContentFile.hpp"
#include "core/json/JSONCodec.hpp"

#include <cmath>
#include <optional>
#include <stdexcept>

namespace norvalle {
namespace {

bool isShare(double value) {
    return std::isfinite(value) && value > 0 && value <= 1;
}

// The finite test matters here: infinity is greater than 0 and would otherwise pass.
bool isPositive(double value) {
    return std::isfinite(value) && value > 0;
}

} // namespace

// Reads all the members first and checks their values afterwards. Each member is required, so the
// defaults in the struct never stand in for one the resource left out.
SlotRules SlotRules::fromJSON(const JSONValue& json) {
    SlotRules rules;
    rules.weekHours = requiredMember<WeekHours>(json, "weekHours");
    rules.durationMinutes = requiredMember<std::int64_t>(json, "durationMinutes");
    rules.defaultStart = requiredMember<std::string>(json, "defaultStart");
    rules.stepMinutes = requiredMember<std::int64_t>(json, "stepMinutes");
    const JSONValue lane = requiredMember<JSONValue>(json, "floatingLane");
    rules.floatingLane.heightShare = requiredMember<double>(lane, "heightShare");
    rules.floatingLane.rowHeight = requiredMember<double>(lane, "rowHeight");
    const JSONValue pile = requiredMember<JSONValue>(json, "pile");
    rules.pile.width = requiredMember<double>(pile, "width");
    rules.pile.heightShare = requiredMember<double>(pile, "heightShare");
    const WeekHours& hours = rules.weekHours;
    // Hours 0 to 23 pass, while 8 to 8 is refused because the start must come before the end.
    if (hours.start < 0 || hours.start >= hours.end || hours.end > 23)
        throw std::runtime_error("slots: the week hours are out of range");
    if (rules.durationMinutes <= 0 || rules.stepMinutes <= 0)
        throw std::runtime_error("slots: the duration and the step must be positive");
    // "7:30" reads as 07:30; its readers expect two-digit hours, so it is kept so.
    const std::optional<WallTime> start = WallTime::read(rules.defaultStart);
    if (!start)
        throw std::runtime_error("slots: the default start is not a time of day");
    // "7:30" was read as 450 minutes, which text() writes as "07:30".
    rules.defaultStart = start->text();
    // A share may be exactly 1, the whole height, but not 0.
    if (!isShare(rules.floatingLane.heightShare) || !isPositive(rules.floatingLane.rowHeight))
        throw std::runtime_error("slots: the floating lane needs a share and a row height");
    if (!isPositive(rules.pile.width) || !isShare(rules.pile.heightShare))
        throw std::runtime_error("slots: the pile needs a width and a share");
    return rules;
}

SlotRules SlotRules::load(const std::filesystem::path& resourceFolder) {
    const std::filesystem::path path = resourceFolder / "slots.json";
    // Outside the try because readRequired names the file itself. The checks in fromJSON say only
    // "slots", so the path is put before their messages below.
    const JSONValue json = ContentFile::readRequired(path);
    try {
        return fromJSON(json);
    } catch (const std::exception& error) {
        throw std::runtime_error(path.string() + ": " + error.what());
    }
}

} // namespace norvalle
