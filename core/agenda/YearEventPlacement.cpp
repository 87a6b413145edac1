/*
 * Converts the placement of a bar to and from JSON, with `titleX` as an optional member because
 * inside and hidden titles have no start of their own.
 */
#include "core/agenda/YearEventPlacement.hpp"

#include "core/json/RawValueJSON.hpp"

namespace norvalle {

JSONValue toJSON(const YearEventPlacement& placement) {
    JSONValue json = JSONValue::object();
    setMember(json, "id", placement.id);
    setMember(json, "line", placement.line);
    setMember(json, "title", placement.title);
    setOptionalMember(json, "titleX", placement.titleX);
    return json;
}

// The values fill the fields in declaration order.
YearEventPlacement fromJSON(const JSONValue& json, std::type_identity<YearEventPlacement>) {
    return {requiredMember<std::string>(json, "id"), requiredMember<std::int64_t>(json, "line"),
            requiredMember<YearEventPlacement::Title>(json, "title"),
            optionalMember<double>(json, "titleX")};
}

} // namespace norvalle
