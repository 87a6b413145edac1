/*
 * Converts the measured bars of the year frieze, and the spacing they are laid out with, to and
 * from JSON; apart from the member names, values pass through unchanged.
 */
#include "core/agenda/YearEventSpec.hpp"

namespace norvalle {

JSONValue toJSON(const YearEventSpec::Box& box) {
    JSONValue json = JSONValue::object();
    setMember(json, "id", box.id);
    setMember(json, "left", box.left);
    setMember(json, "right", box.right);
    setMember(json, "title", box.title);
    return json;
}

// The three numbers share a type, so swapping two of them would still compile; their order must
// match the fields of `Box`.
YearEventSpec::Box fromJSON(const JSONValue& json, std::type_identity<YearEventSpec::Box>) {
    return {requiredMember<std::string>(json, "id"), requiredMember<double>(json, "left"),
            requiredMember<double>(json, "right"), requiredMember<double>(json, "title")};
}

JSONValue toJSON(const YearEventSpec& spec) {
    JSONValue json = JSONValue::object();
    setMember(json, "limit", spec.limit);
    setMember(json, "gap", spec.gap);
    setMember(json, "padding", spec.padding);
    setMember(json, "boxes", spec.boxes);
    return json;
}

// Limit, gap and padding are matched by position as well.
YearEventSpec fromJSON(const JSONValue& json, std::type_identity<YearEventSpec>) {
    return {requiredMember<double>(json, "limit"), requiredMember<double>(json, "gap"),
            requiredMember<double>(json, "padding"),
            requiredMember<std::vector<YearEventSpec::Box>>(json, "boxes")};
}

} // namespace norvalle
