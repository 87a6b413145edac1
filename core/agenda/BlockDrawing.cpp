/*
 * Decodes the block drawing from the outside in: the whole reads its two members through the
 * overloads chosen by their type_identity tags.
 */
#include "core/agenda/BlockDrawing.hpp"

namespace norvalle {

BlockDrawing::Planned fromJSON(const JSONValue& json, std::type_identity<BlockDrawing::Planned>) {
    // The values follow the field order of the struct; two swapped opacities would still compile.
    return {json.decoded<CloudSpec>(), requiredMember<double>(json, "lineOpacity"),
            requiredMember<double>(json, "fillOpacity")};
}

BlockDrawing::Done fromJSON(const JSONValue& json, std::type_identity<BlockDrawing::Done>) {
    return {requiredMember<double>(json, "fillOpacity"),
            requiredMember<double>(json, "stripeOpacity")};
}

BlockDrawing fromJSON(const JSONValue& json, std::type_identity<BlockDrawing>) {
    return {requiredMember<BlockDrawing::Planned>(json, "planned"),
            requiredMember<BlockDrawing::Done>(json, "done")};
}

} // namespace norvalle
