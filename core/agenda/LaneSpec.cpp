/*
 * Turns a `LaneSpec` into a JSON object and back. Both directions spell out the same six member
 * names, so a new or renamed field must be changed in both, and the chip widths travel as a nested
 * object from key to width.
 */
#include "core/agenda/LaneSpec.hpp"

namespace norvalle {
namespace {

JSONValue widthsJSON(const std::map<std::string, double>& widths) {
    JSONValue object = JSONValue::object();
    for (const auto& [key, width] : widths) {
        setMember(object, key, width);
    }
    return object;
}

std::map<std::string, double> widthsFromJSON(const JSONValue& json) {
    std::map<std::string, double> widths;
    for (const auto& [key, width] : json.asObject()) {
        // On a repeated key, `emplace` would keep the first width.
        widths.emplace(key, jsonMembers::decodedMember<double>(width, key));
    }
    return widths;
}

} // namespace

JSONValue toJSON(const LaneSpec& spec) {
    JSONValue object = JSONValue::object();
    setMember(object, "dayCount", spec.dayCount);
    setMember(object, "rows", spec.rows);
    setMember(object, "width", spec.width);
    setMember(object, "gap", spec.gap);
    setMember(object, "moreWidth", spec.moreWidth);
    object.set("chipWidths", widthsJSON(spec.chipWidths));
    return object;
}

LaneSpec fromJSON(const JSONValue& json, std::type_identity<LaneSpec>) {
    LaneSpec spec;
    spec.dayCount = requiredMember<std::int64_t>(json, "dayCount");
    spec.rows = requiredMember<std::int64_t>(json, "rows");
    spec.width = requiredMember<double>(json, "width");
    spec.gap = requiredMember<double>(json, "gap");
    spec.moreWidth = requiredMember<double>(json, "moreWidth");
    // The nested object is first taken as plain JSON, since its keys are data rather than fixed
    // names.
    spec.chipWidths = widthsFromJSON(requiredMember<JSONValue>(json, "chipWidths"));
    return spec;
}

} // namespace norvalle
