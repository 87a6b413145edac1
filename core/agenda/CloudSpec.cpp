/*
 * Converts the cloud outline's settings and its computed insets to JSON objects and back. A whole
 * spec is written as nested objects for its sides and bump and read back by asking for those same
 * types, so each level has its own pair of functions. The two four-sided types share one pair of
 * templates, as their fields agree in name and order. No range is checked here.
 */
#include "core/agenda/CloudSpec.hpp"

namespace norvalle {
namespace {

template <class FourSides> JSONValue fourSidesJSON(const FourSides& sides) {
    JSONValue object = JSONValue::object();
    setMember(object, "top", sides.top);
    setMember(object, "right", sides.right);
    setMember(object, "bottom", sides.bottom);
    setMember(object, "left", sides.left);
    return object;
}

// The braces fill FourSides by position, so this order has to match the declared one. All four
// fields are doubles: a swap would still compile and silently exchange two sides.
template <class FourSides> FourSides fourSidesFromJSON(const JSONValue& json) {
    return {requiredMember<double>(json, "top"), requiredMember<double>(json, "right"),
            requiredMember<double>(json, "bottom"), requiredMember<double>(json, "left")};
}

} // namespace

JSONValue toJSON(const CloudSpec::Sides& sides) {
    return fourSidesJSON(sides);
}

CloudSpec::Sides fromJSON(const JSONValue& json, std::type_identity<CloudSpec::Sides>) {
    return fourSidesFromJSON<CloudSpec::Sides>(json);
}

JSONValue toJSON(const CloudSpec::Bump& bump) {
    JSONValue object = JSONValue::object();
    setMember(object, "share", bump.share);
    setMember(object, "min", bump.min);
    setMember(object, "max", bump.max);
    return object;
}

CloudSpec::Bump fromJSON(const JSONValue& json, std::type_identity<CloudSpec::Bump>) {
    return {requiredMember<double>(json, "share"), requiredMember<double>(json, "min"),
            requiredMember<double>(json, "max")};
}

JSONValue toJSON(const CloudSpec& spec) {
    JSONValue object = JSONValue::object();
    setMember(object, "sides", spec.sides);
    setMember(object, "bump", spec.bump);
    setMember(object, "spacing", spec.spacing);
    setMember(object, "cornerRadius", spec.cornerRadius);
    setMember(object, "line", spec.line);
    return object;
}

// Filled by position too; spacing, cornerRadius and line are all doubles, so a swap among them
// would go unnoticed.
CloudSpec fromJSON(const JSONValue& json, std::type_identity<CloudSpec>) {
    return {requiredMember<CloudSpec::Sides>(json, "sides"),
            requiredMember<CloudSpec::Bump>(json, "bump"), requiredMember<double>(json, "spacing"),
            requiredMember<double>(json, "cornerRadius"), requiredMember<double>(json, "line")};
}

JSONValue toJSON(const CloudInsets& insets) {
    return fourSidesJSON(insets);
}

CloudInsets fromJSON(const JSONValue& json, std::type_identity<CloudInsets>) {
    return fourSidesFromJSON<CloudInsets>(json);
}

} // namespace norvalle
